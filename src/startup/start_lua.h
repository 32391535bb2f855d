#pragma once

#include "engine/engine.h"
#include "script/module_loader.h"
#include "services/resource_manager.h"
#include "services/transport.h"

namespace tarnwick::startup {

inline constexpr const char* entryModule = "start";

/// Adds the built-in entry module. Each load of it is one pass of start-up: it prepares the script
/// environment, fits the screen and begins the version check, which ends, in later callbacks,
/// either in the hand-over to the game or in an update and another load.
void addEntryModule(script::State& lua, script::ModuleLoader& modules, engine::Engine& engine,
                    services::Transport& transport, services::ResourceManager& resources);

} // namespace tarnwick::startup
