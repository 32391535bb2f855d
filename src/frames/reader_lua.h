#pragma once

// Frame tables read from their modules, which are loaded with the state's `require`. A table that
// lacks the form fails with the module, the key and the frame named; whether a well-formed one
// keeps the rules is for `checkRules` to say. Main thread only.

#include "base/result.h"
#include "frames/tables.h"

namespace tarnwick::script {
class State;
}

namespace tarnwick::frames {

Result<ActionSet> loadActionSet(script::State& lua, Kind kind, int id);

/// Fails unless the global `atlasHolder` exists, as the module itself does.
Result<IconAtlas> loadIconAtlas(script::State& lua, const AtlasName& name);

} // namespace tarnwick::frames
