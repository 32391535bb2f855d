#pragma once

#include "base/result.h"
#include "catalogue.h"

namespace tarnwick::frames {

/// The set that a recipe describes; it depends on nothing but that recipe. Fails if a sheet is no
/// digit from 1 to 9, or if the frames do not fit on their sheets even when most are as small as
/// the recipe allows.
Result<ActionSet> makeActionSet(const Recipe& recipe);

} // namespace tarnwick::frames
