#pragma once

// A table as the text of its Lua module: plain data, one record to a line. Sheet paths are written
// as they are, so they must hold nothing that a Lua string would have to escape.

#include "frames/tables.h"

#include <string>

namespace tarnwick::frames {

/// A module that yields the set, held in a local that is named after `tableId`.
std::string moduleText(const ActionSet& set, int tableId);

/// A module that stores the atlas under `name`.
std::string moduleText(const IconAtlas& atlas, const AtlasName& name);

} // namespace tarnwick::frames
