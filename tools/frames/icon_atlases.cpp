#include "icon_atlases.h"

#include "dice.h"
#include "packing.h"

namespace tarnwick::frames {
namespace {

/// The first and the last id of each run of items.
constexpr std::array itemRuns{std::pair{1000, 1039}, std::pair{10000, 10319}};
/// An item, and the item whose icon it shows.
constexpr std::array borrowedIcons{std::pair{10318, 10075}};
constexpr Size room{1024, 1024};

Frame makeIcon(const AtlasRecipe& recipe, Dice& dice) {
    Frame icon{.width = recipe.iconSize, .height = recipe.iconSize};
    icon.sheet = 1 + dice.below(recipe.sheetCount);
    // One in three has had a clear border trimmed off, which also moves its centre.
    if (dice.below(3) == 0) {
        icon.width -= dice.below(recipe.iconSize / 3);
        icon.height -= dice.below(recipe.iconSize / 3);
        icon.offsetX = dice.below(5) - 2;
        icon.offsetY = dice.below(5) - 2;
        icon.rotated = icon.width > icon.height;
    }
    return icon;
}

} // namespace

Result<IconAtlas> makeIconAtlas(const AtlasRecipe& recipe) {
    IconAtlas atlas;
    for (int sheet = 1; sheet <= recipe.sheetCount; ++sheet) {
        atlas.paths.push_back(fmt::format("{}_{}.png", recipe.name.module, sheet));
    }

    Dice dice(recipe.iconSize);
    const std::map<int, int> lenders(borrowedIcons.begin(), borrowedIcons.end());
    std::vector<Frame*> frames;
    for (const auto& [first, last] : itemRuns) {
        for (int item = first; item <= last; ++item) {
            if (!lenders.contains(item)) {
                atlas.icons[item] = makeIcon(recipe, dice);
                frames.push_back(&atlas.icons[item]);
            }
        }
    }
    if (!pack(frames, room)) {
        return fail("{}: the icons do not fit on their sheets", recipe.name.module);
    }
    for (const auto& [item, lender] : lenders) {
        atlas.icons[item] = atlas.icons.at(lender);
    }
    return atlas;
}

} // namespace tarnwick::frames
