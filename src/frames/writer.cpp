/*
 * Renders frame tables as Lua source in the form that the frame reader takes. Both overloads write
 * the paths first and the records after them, but wrap them differently: an action set is returned
 * from a local, an atlas is assigned to a field of the global. Nothing is checked against the
 * rules on the way.
 */
#include "frames/writer.h"

#include <fmt/core.h>

namespace tarnwick::frames {
namespace {

std::string recordText(const Frame& frame, int offsetDecimals) {
    const auto offset = [&](double value) {
        // A negative zero would be written with its sign.
        return fmt::format("{:.{}f}", value == 0 ? 0.0 : value, offsetDecimals);
    };
    // The order is the one in which `readFrame` takes the eight numbers. `{:d}` turns the flag
    // into 0 or 1, as in "{10,20,30,40,-1.5,0.0,1,2}".
    return fmt::format("{{{},{},{},{},{},{},{:d},{}}}", frame.x, frame.y, frame.width, frame.height,
                       offset(frame.offsetX), offset(frame.offsetY), frame.rotated, frame.sheet);
}

std::string pathsText(const std::vector<std::string>& paths) {
    std::string text = "    paths = {\n";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Lua lists start at 1, so `paths[0]` is written under [1], the number that a frame's
        // `sheet` uses.
        text += fmt::format("        [{}] = \"{}\",\n", i + 1, paths[i]);
    }
    return text + "    },\n";
}

} // namespace

std::string moduleText(const ActionSet& set, int tableId) {
    std::string body = pathsText(set.paths);
    for (const std::string& key : sequenceKeys(set.kind)) {
        body += fmt::format("    {} = {{\n", key);
        for (const Frame& frame : set.sequences.at(key)) {
            // One decimal is enough for multiples of 0.5; icons, whose offsets are whole, get
            // none.
            body += fmt::format("        {},\n", recordText(frame, 1));
        }
        body += "    },\n";
    }
    // `body` goes in as an argument, so its braces are not taken for format fields.
    return fmt::format("local {0} = {{\n{1}}}\nreturn {0}\n", tableName(set.kind, tableId), body);
}

std::string moduleText(const IconAtlas& atlas, const AtlasName& name) {
    std::string body = pathsText(atlas.paths);
    for (const auto& [item, frame] : atlas.icons) {
        body += fmt::format("    {} = {},\n", iconKey(item), recordText(frame, 0));
    }
    return fmt::format("{}.{} = {{\n{}}}\n", atlasHolder, name.field, body);
}

} // namespace tarnwick::frames
