#pragma once

// The two kinds of sprite frame table, and the names under which they are found.

#include "frames/frame.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::frames {

enum class Kind : std::uint8_t { Monster, Haircut, Hat, Effect };

/// No direction that faces left is stored.
inline constexpr std::array<std::string_view, 5> directions{"up", "upright", "right", "downright",
                                                            "down"};

/// The animations of one monster, avatar part or effect, all around one reference point.
struct ActionSet {
    Kind kind = Kind::Monster;
    /// The sheets' images: sheet n is `paths[n - 1]`.
    std::vector<std::string> paths;
    /// For each of `sequenceKeys(kind)`, one frame or more in play order.
    std::map<std::string, std::vector<Frame>> sequences;
};

/// "stand_up", "stand_upright", ...: action by action, each in all `directions`. An effect has the
/// one key "effect".
std::vector<std::string> sequenceKeys(Kind kind);

/// "config/action/hat/10847".
std::string modulePath(Kind kind, int id);
/// "Action_Hat_10847". This id need not be the one in the module's path.
std::string tableName(Kind kind, int tableId);
/// "resource/action/hat/10847_1.pvr.ccz".
std::string sheetPath(Kind kind, int tableId, int sheet);

/// One icon for each item, each around a reference point of its own. Offsets are whole.
struct IconAtlas {
    /// The sheets' images: sheet n is `paths[n - 1]`.
    std::vector<std::string> paths;
    /// By item id.
    std::map<int, Frame> icons;
};

/// An atlas module yields nothing: it stores its table in this global, which the game provides.
inline constexpr std::string_view atlasHolder = "GameConfig";

struct AtlasName {
    std::string_view module;
    /// The field of `atlasHolder`.
    std::string_view field;
};

inline constexpr AtlasName largeIcons{"UI/itemIcon/Items", "Icon_Items"};
inline constexpr AtlasName smallIcons{"UI/itemIcon/ItemsSmall", "Icon_ItemsSmall"};

/// "i10019".
std::string iconKey(int item);

} // namespace tarnwick::frames
