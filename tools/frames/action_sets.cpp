#include "action_sets.h"

#include "dice.h"

#include <cmath>
#include <functional>

namespace tarnwick::frames {
namespace {

/// A distinct frame, which a set may show more than once.
struct Picture {
    Frame frame;
    /// The sequence that shows it first.
    std::string key;
    int showings = 0;
    /// The picture whose size and offsets this one shares, if any.
    const Picture* model = nullptr;
};

bool endsInHalf(double offset) {
    return offset != std::trunc(offset);
}

Status checkSheets(const Recipe& recipe) {
    for (std::size_t direction = 0; direction < directions.size(); ++direction) {
        const std::string_view story = recipe.story[direction];
        const std::string_view sheets = recipe.quirks.sheets[direction];
        for (std::size_t i = 0; i < std::min(story.size(), sheets.size()); ++i) {
            if (story[i] != ' ' && (sheets[i] < '1' || sheets[i] > '9')) {
                return fail("{}: the sheets '{}' need a digit from 1 to 9 for each frame of '{}'",
                            modulePath(recipe.kind, recipe.id), sheets, story);
            }
        }
    }
    return {};
}

/// One try at a set. The steps are meant to be taken in the order in which they stand.
class Draft {
public:
    /// Casts the pictures that the story calls for.
    Draft(const Recipe& recipe, Dice& dice) : recipe_(recipe), quirks_(recipe.quirks), dice_(dice) {
        for (std::size_t direction = 0; direction < directions.size(); ++direction) {
            castDirection(direction);
        }
    }

    /// A `lean` above 1 favours the small end of the ranges.
    void chooseSizes(int lean) {
        const auto frames = framesToShape([](const Picture&) { return true; });
        const auto anySize = [](const Frame&, int) { return true; };
        spread(frames, &Frame::width, recipe_.widths, recipe_.grain.size, lean, anySize);
        spread(frames, &Frame::height, recipe_.heights, recipe_.grain.size, lean, anySize);
    }

    void chooseOffsets() {
        chooseOffsetsWithin(quirks_.offsets);
        for (const Band& band : quirks_.bands) {
            chooseOffsetsWithin(band.offsets);
        }
    }

    void shareShapes() {
        for (auto& [name, picture] : pictures_) {
            if (picture.model != nullptr) {
                const int sheet = picture.frame.sheet;
                picture.frame = picture.model->frame;
                picture.frame.sheet = sheet;
            }
        }
    }

    /// False if the last pictures to come up are shown too often to make the count exact.
    bool chooseRotations() {
        int left = recipe_.rotated;
        for (Picture* picture : shuffledPictures()) {
            const int weight = recipe_.kind == Kind::Monster ? picture->showings : 1;
            if (weight <= left) {
                picture->frame.rotated = true;
                left -= weight;
            }
        }
        return left == 0;
    }

    bool placeOnSheets() {
        // Pins should get pictures that are shown once: then they count records and pictures alike.
        auto pictures = shuffledPictures();
        std::ranges::stable_sort(pictures, {}, &Picture::showings);
        std::vector<Frame*> frames(pictures.size());
        std::ranges::transform(pictures, frames.begin(),
                               [](Picture* each) { return &each->frame; });

        Size room{sheetLimit - 1, sheetLimit - 1};
        std::vector<Pin> pins = quirks_.pins;
        if (quirks_.extent) {
            room = *quirks_.extent;
            pins.push_back({.axis = Axis::X, .end = room.width});
            pins.push_back({.axis = Axis::Y, .end = room.height});
        }
        return pack(frames, room, pins);
    }

    ActionSet finish() const {
        ActionSet set{.kind = recipe_.kind};
        int sheetCount = 1;
        for (const auto& [key, picture] : showings_) {
            set.sequences[key].push_back(picture->frame);
            sheetCount = std::max(sheetCount, picture->frame.sheet);
        }
        for (int sheet = 1; sheet <= sheetCount; ++sheet) {
            set.paths.push_back(sheetPath(recipe_.kind, recipe_.tableId(), sheet));
        }
        return set;
    }

private:
    void castDirection(std::size_t direction) {
        const std::vector<std::string> keys = sequenceKeys(recipe_.kind);
        const std::string_view story = recipe_.story[direction];
        const std::string_view shapes = quirks_.shapes[direction];
        const std::string_view sheets = quirks_.sheets[direction];
        std::size_t action = 0;
        for (std::size_t i = 0; i < story.size(); ++i) {
            if (story[i] == ' ') {
                ++action;
                continue;
            }
            const std::string& key = keys.at(action * directions.size() + direction);
            Picture& picture = pictures_[{direction, story[i]}];
            if (picture.showings++ == 0) {
                picture.key = key;
                picture.frame.sheet = i < sheets.size() ? sheets[i] - '0' : 1;
                if (i < shapes.size() && shapes[i] != story[i]) {
                    picture.model = &pictures_.at({direction, shapes[i]});
                }
            }
            showings_.emplace_back(key, &picture);
        }
    }

    const Offsets& offsetsOf(const Picture& picture) const {
        const auto band = std::ranges::find_if(quirks_.bands, [&](const Band& each) {
            return picture.key == each.key || picture.key.starts_with(std::string(each.key) + '_');
        });
        return band == quirks_.bands.end() ? quirks_.offsets : band->offsets;
    }

    void chooseOffsetsWithin(const Offsets& offsets) {
        const double step = recipe_.grain.offset;
        const auto onGridWith = [step](int Frame::*size) {
            return [=](const Frame& frame, double offset) {
                return !endsInHalf(step) || endsInHalf(offset) == (frame.*size % 2 == 1);
            };
        };
        const auto frames =
            framesToShape([&](const Picture& picture) { return &offsetsOf(picture) == &offsets; });
        spread(frames, &Frame::offsetX, offsets.x, step, 1, onGridWith(&Frame::width));
        spread(frames, &Frame::offsetY, offsets.y, step, 1, onGridWith(&Frame::height));
    }

    /// Fills a field of all the frames from a range, and sees to it that both ends occur. A value
    /// that does not suit its frame gives way to its neighbour.
    template <class T, class Suits>
    void spread(const std::vector<Frame*>& frames, T Frame::*field, Range<T> range, T step,
                int lean, const Suits& suits) {
        const int valueCount = static_cast<int>((range.high - range.low) / step) + 1;
        std::vector<T> ends{range.low, range.high};
        for (Frame* frame : dice_.shuffled(frames)) {
            T value = range.low + step * dice_.below(valueCount, lean);
            if (!ends.empty() && suits(*frame, ends.back())) {
                value = ends.back();
                ends.pop_back();
            } else if (!suits(*frame, value)) {
                value += value < range.high ? step : -step;
            }
            frame->*field = value;
        }
    }

    /// The frames of those wanted pictures that have a size and offsets of their own.
    std::vector<Frame*> framesToShape(const std::function<bool(const Picture&)>& wanted) {
        std::vector<Frame*> frames;
        for (auto& [name, picture] : pictures_) {
            if (picture.model == nullptr && wanted(picture)) {
                frames.push_back(&picture.frame);
            }
        }
        return frames;
    }

    std::vector<Picture*> shuffledPictures() {
        std::vector<Picture*> pictures;
        pictures.reserve(pictures_.size());
        for (auto& [name, picture] : pictures_) {
            pictures.push_back(&picture);
        }
        return dice_.shuffled(pictures);
    }

    const Recipe& recipe_;
    const Quirks& quirks_;
    Dice& dice_;
    /// By direction and letter.
    std::map<std::pair<std::size_t, char>, Picture> pictures_;
    /// Every frame of the story under its sequence key, in play order.
    std::vector<std::pair<std::string, const Picture*>> showings_;
};

} // namespace

Result<ActionSet> makeActionSet(const Recipe& recipe) {
    constexpr int steepestLean = 20;
    constexpr int triesPerLean = 10;

    if (const Status sheets = checkSheets(recipe); !sheets) {
        return sheets.failure();
    }
    Dice dice(recipe.id);
    for (int tries = 0; tries < steepestLean * triesPerLean; ++tries) {
        Draft draft(recipe, dice);
        draft.chooseSizes(1 + tries / triesPerLean);
        draft.chooseOffsets();
        draft.shareShapes();
        if (draft.chooseRotations() && draft.placeOnSheets()) {
            return draft.finish();
        }
    }
    return fail("{}: found no layout that meets its recipe", modulePath(recipe.kind, recipe.id));
}

} // namespace tarnwick::frames
