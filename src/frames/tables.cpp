/*
 * Builds the keys, paths and table names that belong to each kind of frame table. Reader, rules
 * and writer all walk the key list made here, so its order settles which sequence is read, checked
 * and written first.
 */
#include "frames/tables.h"

#include <fmt/core.h>

namespace tarnwick::frames {
namespace {

struct KindNames {
    std::string_view folder;
    std::string_view table;
};

// The array is indexed by the value of `kind`, so its rows must stay in the order of `Kind`. The
// views point at literals, which outlive the local array.
KindNames namesOf(Kind kind) {
    constexpr std::array names{
        KindNames{"monster", "Action_Monster"},
        KindNames{"haircut", "Action_Haircut"},
        KindNames{"hat", "Action_Hat"},
        KindNames{"longyou", "Longyou"},
    };
    return names.at(static_cast<std::size_t>(kind));
}

std::vector<std::string> inEveryDirection(std::initializer_list<std::string_view> actions) {
    std::vector<std::string> keys;
    for (const std::string_view action : actions) {
        // Directions change fastest: "stand" gets its five keys before "run" begins, and a monster
        // has 4 x 5 = 20 in all.
        for (const std::string_view direction : directions) {
            keys.push_back(fmt::format("{}_{}", action, direction));
        }
    }
    return keys;
}

} // namespace

std::vector<std::string> sequenceKeys(Kind kind) {
    if (kind == Kind::Effect) {
        return {"effect"};
    }
    if (kind == Kind::Monster) {
        return inEveryDirection({"stand", "run", "attack1", "attack2"});
    }
    return inEveryDirection({"stand", "run", "ready", "attack1", "attack2", "dead"});
}

std::string modulePath(Kind kind, int id) {
    return fmt::format("config/action/{}/{}", namesOf(kind).folder, id);
}

std::string tableName(Kind kind, int tableId) {
    return fmt::format("{}_{}", namesOf(kind).table, tableId);
}

std::string sheetPath(Kind kind, int tableId, int sheet) {
    return fmt::format("resource/action/{}/{}_{}.pvr.ccz", namesOf(kind).folder, tableId, sheet);
}

// `itemOf` compares keys with this spelling, so a change here changes which keys load.
std::string iconKey(int item) {
    return fmt::format("i{}", item);
}

} // namespace tarnwick::frames
