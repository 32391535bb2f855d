#pragma once

#include "script/module_loader.h"
#include "services/resource_manager.h"
#include "services/transport.h"

namespace tarnwick::services {

/// Publishes the five client services: `MessageAdapter`, `createDownloadDir`, `addSearchPath`,
/// `PAssetsManager` and `ResManager`.
void publish(script::State& lua, const script::ModuleLoader& modules, engine::Files& files,
             Transport& transport, ResourceManager& resources);

} // namespace tarnwick::services
