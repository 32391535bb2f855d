#pragma once

#include "engine/engine.h"
#include "script/module_loader.h"

namespace tarnwick::widgets {

/// Adds the built-in module "framework/extends/UIRichTextEx", which gives `RichText` its defaults
/// and the operations that fill it from markup. They reach each other, and the parser, through
/// Lua, so a script can replace any one of them.
void addRichTextExtension(script::State& lua, script::ModuleLoader& modules,
                          engine::Assets& assets);

/// Adds the built-in module "framework/extends/UIButtonEx", which gives `Button` its `setGrey`.
void addButtonExtension(script::State& lua, script::ModuleLoader& modules, engine::Engine& engine);

} // namespace tarnwick::widgets
