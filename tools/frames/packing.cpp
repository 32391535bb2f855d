#include "packing.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace tarnwick::frames {
namespace {

class Sheet {
public:
    /// Moves the frame to the free place within `area` that has the least x, then the least y.
    bool place(Frame& frame, const Rect& area) {
        Rect rect = frame.sheetRect();
        for (const int column : columns_) {
            rect.x = std::max(column, area.x);
            rect.y = area.y;
            while (const Rect* obstacle = inTheWayOf(rect)) {
                rect.y = obstacle->endY() + frameGap;
            }
            if (rect.endX() <= area.endX() && rect.endY() <= area.endY()) {
                frame.x = rect.x;
                frame.y = rect.y;
                taken_.push_back(rect);
                columns_.insert(rect.endX() + frameGap);
                return true;
            }
        }
        return false;
    }

private:
    const Rect* inTheWayOf(const Rect& rect) const {
        const auto found = std::ranges::find_if(
            taken_, [&](const Rect& other) { return !rect.isClearOf(other, frameGap); });
        return found == taken_.end() ? nullptr : &*found;
    }

    std::vector<Rect> taken_;
    /// The least free x is always one of these: the sheet's edge, or just behind another frame.
    std::set<int> columns_{0};
};

bool suits(const Frame& frame, const Pin& pin) {
    const int excess =
        pin.axis == Axis::X ? frame.width - frame.height : frame.height - frame.width;
    return frame.sheet == pin.sheet && frame.rotated == pin.rotated &&
           (!pin.rotated || pin.end + excess > sheetLimit);
}

/// The strip within which the frame ends where the pin wants it.
Rect stripFor(const Frame& frame, const Pin& pin, Size room) {
    const auto [width, height] = frame.occupiedSize();
    return pin.axis == Axis::X ? Rect{pin.end - width, 0, width, room.height}
                               : Rect{0, pin.end - height, room.width, height};
}

/// As much of the room as keeps an unpinned frame within `sheetLimit` even when read unswapped.
Rect areaFor(const Frame& frame, Size room) {
    const auto [width, height] = frame.occupiedSize();
    return {0, 0, std::min(room.width, sheetLimit - frame.width + width),
            std::min(room.height, sheetLimit - frame.height + height)};
}

} // namespace

bool pack(std::vector<Frame*> frames, Size room, const std::vector<Pin>& pins) {
    std::map<int, Sheet> sheets;
    for (const Pin& pin : pins) {
        for (int i = 0; i < pin.count; ++i) {
            const auto found = std::ranges::find_if(
                frames, [&](const Frame* frame) { return suits(*frame, pin); });
            if (found == frames.end() ||
                !sheets[pin.sheet].place(**found, stripFor(**found, pin, room))) {
                return false;
            }
            frames.erase(found);
        }
    }
    std::ranges::stable_sort(frames, std::greater(),
                             [](const Frame* frame) { return frame->occupiedSize().width; });
    return std::ranges::all_of(frames, [&](Frame* frame) {
        return sheets[frame->sheet].place(*frame, areaFor(*frame, room));
    });
}

} // namespace tarnwick::frames
