#include "startup/screen_fit.h"

namespace tarnwick::startup {

engine::Size fitDesignResolution(engine::Size screen, engine::Size reference, engine::Size design) {
    if (screen.width == 0 || screen.height == 0) {
        return design;
    }
    const double screenRatio = screen.height / screen.width;
    const double referenceRatio = reference.height / reference.width;
    if (screenRatio > referenceRatio) {
        return {design.width, screenRatio * design.width};
    }
    if (screenRatio < referenceRatio) {
        return {screen.width / screen.height * design.height, design.height};
    }
    return design;
}

} // namespace tarnwick::startup
