#pragma once

#include "engine/engine.h"
#include "engine/geometry_lua.h"
#include "script/module_loader.h"

namespace tarnwick::engine {

/// The engine's script framework, a built-in module that heeds the global `LOAD_FRAMEWORK`.
inline constexpr const char* frameworkModule = "framework/core";

/// Publishes all of the engine to scripts; docs/scripting.md lists the names.
void publish(script::State& lua, script::ModuleLoader& modules, Engine& engine);

/// Its parts.
void publishDirector(script::State& lua, Director& director);
void publishNodes(script::State& lua, Engine& engine);
void publishRichText(script::State& lua, Assets& assets);

} // namespace tarnwick::engine

/// By its name: "EXACT_FIT" or "LETTERBOX".
template <>
struct tarnwick::script::Convert<tarnwick::engine::ScalePolicy> {
    static engine::ScalePolicy fromScript(const Value& name);
};
