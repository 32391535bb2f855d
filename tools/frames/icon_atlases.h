#pragma once

#include "base/result.h"
#include "frames/tables.h"

namespace tarnwick::frames {

struct AtlasRecipe {
    AtlasName name;
    /// The width and height of most icons; the others are somewhat smaller.
    int iconSize;
    int sheetCount;
};

inline constexpr std::array atlasRecipes{
    AtlasRecipe{largeIcons, 74, 3},
    AtlasRecipe{smallIcons, 28, 1},
};

/// Every atlas holds the same items. Fails if their icons do not fit on the sheets.
Result<IconAtlas> makeIconAtlas(const AtlasRecipe& recipe);

} // namespace tarnwick::frames
