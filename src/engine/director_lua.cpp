/*
 * Gives Lua scripts access to the window and the frame loop. The conversions turn script values
 * into the enums and the callback that the bound methods take, and `publishDirector` registers
 * those methods under their script names. Most enum names and arguments are thus checked while the
 * script's call is converted, before the engine method runs.
 */
#include "engine/engine_lua.h"

#include "script/binding.h"

namespace tarnwick::script {

engine::ScalePolicy Convert<engine::ScalePolicy>::fromScript(const Value& name) {
    if (name.text() == "EXACT_FIT") {
        return engine::ScalePolicy::ExactFit;
    }
    if (name.text() == "LETTERBOX") {
        return engine::ScalePolicy::Letterbox;
    }
    // The match is exact and case-sensitive, so "letterbox" ends up here too.
    throw TypeError(fmt::format("'{}' names no scale policy (EXACT_FIT, LETTERBOX)", name.text()));
}

template <>
struct Convert<engine::Projection> {
    static engine::Projection fromScript(const Value& name) {
        if (name.text() != "2D") {
            throw TypeError(fmt::format("'{}' names no projection (2D)", name.text()));
        }
        return engine::Projection::Flat;
    }
};

/// Per-frame work ends only on `false` itself: not on nil, and not on an error.
template <>
struct Convert<std::function<bool()>> {
    static std::function<bool()> fromScript(const Value& value) {
        // The kind is checked now, in the script's own call, rather than in a later frame.
        return [work = value.expect(Value::Kind::Function)] {
            Value result;
            // An error leaves `result` as the nil it started as, so the return below yields true
            // and the work stays in the list. Only `false` is neither truthy nor nil.
            work.state().guard([&] { result = work(); });
            return result || result.isNil();
        };
    }
};

} // namespace tarnwick::script

namespace tarnwick::engine {

void publishDirector(script::State& lua, Director& director) {
    script::Type<View>(lua, "View")
        .method("isOffscreen", &View::isOffscreen)
        .method("getDesignResolution", &View::designResolution)
        .method("setDesignResolution", &View::setDesignResolution);

    script::Library(lua, "Director")
        .function("getView", &Director::view, director)
        .function("openView", &Director::openView, director)
        .function("getWindowSize", &Director::windowSize, director)
        .function("getRunningScene", &Director::runningScene, director)
        .function("runScene", &Director::runScene, director)
        .function("setFrameInterval", &Director::setFrameInterval, director)
        .function("setProjection", &Director::setProjection, director)
        .function("showStatistics", &Director::showStatistics, director)
        .function("everyFrame", &Director::everyFrame, director)
        .function("savePicture", &Director::savePicture, director)
        .function("quit", &Director::quit, director);
}

} // namespace tarnwick::engine
