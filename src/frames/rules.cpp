/*
 * Checks a frame table against the rules and lists what breaks them. The table's frames are first
 * all added to an `Inspection`, which drops exact repeats; only then may the checks run, since
 * they compare frames with one another. The checks append to one shared list, so findings stand in
 * the order in which the checks are called. An action set goes through all of them, an atlas only
 * through those for bounds and neighbours.
 */
#include "frames/rules.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace tarnwick::frames {
namespace {

/// Gathers the distinct records of one table, then what the rules find in them.
class Inspection {
public:
    explicit Inspection(std::string_view module) : module_(module) {}

    void add(const std::string& key, int index, const Frame& frame) {
        // Records equal in all eight numbers count once, under the first key and index. Were
        // repeats kept, `checkPair` would meet two identical rectangles and report them as
        // differing.
        if (seen_.insert(frame).second) {
            records_.push_back({key, index, frame});
        }
    }

    void checkBounds() {
        for (const Record& record : records_) {
            const Rect rect = record.frame.sheetRect();
            // The end is exclusive: x = 2000 with an occupied width of 48 ends at 2048 and passes,
            // while 49 is reported.
            if (std::min(rect.x, rect.y) < 0 || std::max(rect.endX(), rect.endY()) > sheetLimit) {
                report(record, Rule::Bounds,
                       fmt::format("it spans ({}, {}) to ({}, {})", rect.x, rect.y, rect.endX(),
                                   rect.endY()));
            }
        }
    }

    void checkNeighbours(int gap) {
        for (std::size_t later = 0; later < records_.size(); ++later) {
            for (std::size_t earlier = 0; earlier < later; ++earlier) {
                checkPair(records_[later], records_[earlier], gap);
            }
        }
    }

    void checkSheetUse(int sheetCount) {
        for (int sheet = 1; sheet <= sheetCount; ++sheet) {
            const auto someFrameStartsAtZero = [&](int Frame::*axis) {
                return std::ranges::any_of(seen_, [&](const Frame& frame) {
                    return frame.sheet == sheet && frame.*axis == 0;
                });
            };
            if (!someFrameStartsAtZero(&Frame::x)) {
                // The record is made up to carry the key and the sheet number; its frame is not
                // used. A sheet gets one finding at most, so a missing y = 0 shows only once x = 0
                // is met.
                report({"paths", sheet}, Rule::SheetUse, "no frame starts at x = 0");
            } else if (!someFrameStartsAtZero(&Frame::y)) {
                report({"paths", sheet}, Rule::SheetUse, "no frame starts at y = 0");
            }
        }
    }

    void checkPixelGrid() {
        const auto isCentred = [](const Frame& frame) {
            return frame.offsetX == 0 && frame.offsetY == 0;
        };
        // A single offset other than 0, on either axis, subjects both axes to the check.
        if (!std::ranges::all_of(seen_, isCentred)) {
            checkGridAlong("x", &Frame::offsetX, &Frame::width);
            checkGridAlong("y", &Frame::offsetY, &Frame::height);
        }
    }

    const std::vector<Finding>& findings() const { return findings_; }

private:
    struct Record {
        std::string key;
        int index = 1;
        Frame frame;
    };

    void checkPair(const Record& record, const Record& other, int gap) {
        const Rect rect = record.frame.sheetRect();
        const Rect otherRect = other.frame.sheetRect();
        if (record.frame.sheet != other.frame.sheet || rect.isClearOf(otherRect, gap)) {
            return;
        }
        const std::string name = fmt::format("{}[{}]", other.key, other.index);
        // No two records here are equal, so the same rectangle means that another number differs:
        // 10 by 20 upright and 20 by 10 rotated take up the same room.
        if (rect == otherRect) {
            report(record, Rule::OneRecord, fmt::format("it differs from {}", name));
        } else if (rect.isClearOf(otherRect, 0)) {
            // With a gap of 2, a frame that ends at x = 10 is clear of one at 12, but one at 11
            // lands here. With a gap of 0 this branch cannot be reached.
            report(record, Rule::NoOverlap,
                   fmt::format("it is under {} pixels from {}", gap, name));
        } else {
            report(record, Rule::NoOverlap, fmt::format("it overlaps {}", name));
        }
    }

    void checkGridAlong(std::string_view axis, double Frame::*offset, int Frame::*size) {
        const auto isOdd = [&](const Frame& frame) {
            // This is twice the way from the reference point to the far edge, so an odd sum means
            // edges on half pixels. Width 5 with offset 0.5 gives 6, edges at -2 and 3; with
            // offset 0 it gives 5, edges at -2.5 and 2.5.
            return std::fmod(2 * frame.*offset + frame.*size, 2) != 0;
        };
        // The majority decides, so that one wrong record is one finding even if it comes first.
        const bool gridIsOdd = 2 * std::ranges::count_if(seen_, isOdd) > std::ssize(seen_);
        for (const Record& record : records_) {
            // On a tie the grid counts as whole, so the half-pixel records are reported.
            if (isOdd(record.frame) != gridIsOdd) {
                report(record, Rule::PixelGrid, fmt::format("it is half a pixel off in {}", axis));
            }
        }
    }

    void report(const Record& record, Rule rule, std::string detail) {
        findings_.push_back({module_, record.key, record.index, rule, std::move(detail)});
    }

    std::string module_;
    std::set<Frame> seen_;
    std::vector<Record> records_;
    std::vector<Finding> findings_;
};

} // namespace

std::string Finding::describe() const {
    constexpr std::array names{"bounds", "no overlap", "one rectangle, one record", "sheet use",
                               "pixel grid"};
    // Rules are numbered from 1 and `names` from 0, so `names` must keep the order of `Rule`.
    const auto number = static_cast<std::size_t>(rule);
    return fmt::format("{}: {}[{}] breaks rule {} ({}): {}", module, key, index, number,
                       names.at(number - 1), detail);
}

std::vector<Finding> checkRules(std::string_view module, const ActionSet& set) {
    Inspection inspection(module);
    for (const std::string& key : sequenceKeys(set.kind)) {
        int index = 0;
        // `at` throws if a key is missing, so the set must hold each of `sequenceKeys`, as a
        // loaded one does.
        for (const Frame& frame : set.sequences.at(key)) {
            inspection.add(key, ++index, frame);
        }
    }
    inspection.checkBounds();
    inspection.checkNeighbours(frameGap);
    inspection.checkSheetUse(static_cast<int>(set.paths.size()));
    inspection.checkPixelGrid();
    return inspection.findings();
}

std::vector<Finding> checkRules(std::string_view module, const IconAtlas& atlas) {
    Inspection inspection(module);
    for (const auto& [item, frame] : atlas.icons) {
        inspection.add(iconKey(item), 1, frame);
    }
    inspection.checkBounds();
    inspection.checkNeighbours(0);
    return inspection.findings();
}

} // namespace tarnwick::frames
