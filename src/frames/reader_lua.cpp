/*
 * Turns the Lua tables of frame modules into checked C++ values, or into one failure message. Both
 * entry points run a module and a reader inside `load`; the reader takes the sheet paths first,
 * because their count bounds the sheet index of each record, and then the remaining keys. A misfit
 * is thrown as a `TypeError`, and each `at` on the way out puts its place in front, until `load`
 * adds the module. Reading stops at the first misfit, so a caller gets a whole table or none.
 */
#include "frames/reader_lua.h"

#include "script/convert.h"

#include <charconv>
#include <cmath>

namespace tarnwick::frames {
namespace {

using script::TypeError;
using script::Value;
using script::Values;

/// Far beyond any sheet, yet low enough that no sum of places and sizes overflows.
constexpr int largestNumber = 1'000'000;

/// Returns what `read` does, and puts `place` in front of its complaint.
template <class Read>
auto at(std::string_view place, const Read& read) {
    try {
        return read();
    } catch (const TypeError& error) {
        throw TypeError(fmt::format("{}: {}", place, error.what()));
    }
}

// Comparing the two counts finds stray keys: three numbered items and a key `n` make four entries
// against a length of 3. Paths, sequences and records all pass through here, so none of them can
// be empty.
Values readList(const Value& list) {
    if (list.entries().size() != list.length()) {
        throw TypeError("list from index 1 without gaps or other keys expected");
    }
    if (list.length() == 0) {
        throw TypeError("the list is empty");
    }
    return list.as<Values>();
}

int readWhole(std::string_view name, double number, int low, int high = largestNumber) {
    // NaN fails the first test, as it equals nothing, and infinity fails the range test. Both must
    // be gone before the cast, which is undefined for a value that an int cannot hold.
    if (number != std::trunc(number) || number < low || number > high) {
        throw TypeError(
            fmt::format("{} is {}, not a whole number from {} to {}", name, number, low, high));
    }
    return static_cast<int>(number);
}

double readOffset(std::string_view name, double number, double step) {
    // -1.5 leaves no remainder for a step of 0.5, but -0.5 for a step of 1. Infinity and NaN give
    // NaN, which differs from 0 and so is refused.
    if (std::fmod(number, step) != 0) {
        throw TypeError(fmt::format("{} is {}, not a multiple of {}", name, number, step));
    }
    return number;
}

Frame readFrame(const Value& record, std::size_t sheetCount, double offsetStep) {
    const Values fields = readList(record);
    if (fields.size() != 8) {
        throw TypeError(fmt::format("8 numbers expected, got {}", fields.size()));
    }
    // Braced initialisers run in order, so the leftmost wrong number is the one reported.
    return {
        .x = readWhole("x", fields[0].number(), 0),
        .y = readWhole("y", fields[1].number(), 0),
        .width = readWhole("width", fields[2].number(), 1),
        .height = readWhole("height", fields[3].number(), 1),
        .offsetX = readOffset("offset x", fields[4].number(), offsetStep),
        .offsetY = readOffset("offset y", fields[5].number(), offsetStep),
        .rotated = readWhole("rotated", fields[6].number(), 0, 1) == 1,
        .sheet = readWhole("sheet index", fields[7].number(), 1, static_cast<int>(sheetCount)),
    };
}

std::vector<std::string> readPaths(const Value& table) {
    const Value list = table.get("paths");
    return at("paths", [&] {
        std::vector<std::string> paths;
        for (const Value& path : readList(list)) {
            paths.emplace_back(path.text());
        }
        return paths;
    });
}

/// All but `paths`, sorted so that a table with several faults always fails on the same one.
std::map<std::string, Value> entriesOf(const Value& table) {
    std::map<std::string, Value> entries;
    for (const auto& [key, value] : table.entries()) {
        entries.emplace(table.state().describe(key), value);
    }
    entries.erase("paths");
    return entries;
}

ActionSet readActionSet(const Value& table, Kind kind) {
    ActionSet set{.kind = kind, .paths = readPaths(table)};
    auto unread = entriesOf(table);
    for (const std::string& key : sequenceKeys(kind)) {
        // Each expected key is taken out of `unread`, so whatever is left after the loop is
        // unknown.
        const auto entry = unread.extract(key);
        if (!entry) {
            throw TypeError(fmt::format("the key {} is missing", key));
        }
        std::vector<Frame>& frames = set.sequences[key];
        for (const Value& record : at(key, [&] { return readList(entry.mapped()); })) {
            // The size is read before the frame is appended, so the first record is named [1]. A
            // width of 1.5 in the second gives "run_up[2]: width is 1.5, not a whole number from 1
            // to 1000000".
            frames.push_back(at(fmt::format("{}[{}]", key, frames.size() + 1),
                                [&] { return readFrame(record, set.paths.size(), 0.5); }));
        }
    }
    if (!unread.empty()) {
        throw TypeError(fmt::format("the key {} is unknown", unread.begin()->first));
    }
    return set;
}

int itemOf(std::string_view key) {
    // The -1 stays when no digits follow or the number is too large for an int, since `from_chars`
    // then leaves its target alone.
    int item = -1;
    if (key.starts_with('i')) {
        std::from_chars(key.data() + 1, key.data() + key.size(), item);
    }
    // Writing it back also refuses "i007" and "i7x", which no lookup would ever find.
    if (item < 0 || iconKey(item) != key) {
        throw TypeError(fmt::format("the key {} is not \"i\" and an item id", key));
    }
    return item;
}

IconAtlas readIconAtlas(const Value& table) {
    IconAtlas atlas{.paths = readPaths(table)};
    for (const auto& entry : entriesOf(table)) {
        const int item = itemOf(entry.first);
        atlas.icons[item] =
            at(entry.first, [&] { return readFrame(entry.second, atlas.paths.size(), 1); });
    }
    return atlas;
}

/// Loads the module and returns what `read` makes of its yield.
template <class Table, class Read>
Result<Table> load(script::State& lua, std::string_view module, const Read& read) {
    Table table;
    const Status status = lua.attempt([&] { table = read(lua.require(module)); });
    if (!status) {
        return fail("cannot load {}: {}", module, status.failure().message);
    }
    return table;
}

} // namespace

Result<ActionSet> loadActionSet(script::State& lua, Kind kind, int id) {
    return load<ActionSet>(lua, modulePath(kind, id),
                           [&](const Value& yield) { return readActionSet(yield, kind); });
}

Result<IconAtlas> loadIconAtlas(script::State& lua, const AtlasName& name) {
    return load<IconAtlas>(lua, name.module, [&](const Value&) {
        // The global is read only here, after `load` has required the module that fills it.
        const Value table = lua.neededGlobal(atlasHolder).get(name.field);
        return at(name.field, [&] { return readIconAtlas(table); });
    });
}

} // namespace tarnwick::frames
