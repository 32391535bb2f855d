#pragma once

#include "script/module_loader.h"
#include "script/state.h"

namespace tarnwick::markup {

/// Adds the built-in module "framework/extends/labelparser", which yields a table with `parse`,
/// the parser's steps and its constants, and sets no global. Its error lines go to Lua's `print`.
///
/// The steps work on the script's own tables, with positions counted from 1. A wrong argument is a
/// Lua error; no text is one for `parse`.
void addParserModule(script::State& lua, script::ModuleLoader& loader);

} // namespace tarnwick::markup
