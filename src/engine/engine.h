#pragma once

#include "engine/director.h"
#include "engine/nodes/assets.h"
#include "engine/system/files.h"
#include "engine/system/main_queue.h"
#include "engine/system/platform.h"
#include "engine/system/user_defaults.h"

namespace tarnwick::engine {

/// The platform layer as one thing. It must outlive every node, and so the Lua state.
struct Engine {
    Engine(const Path& package, const Path& writable)
        : files(package, writable), userDefaults(files.writablePath() + "user_defaults.json") {}

    Platform platform = targetPlatform;
    /// The switch for deprecated script interfaces, of which there are none yet.
    bool useDeprecatedInterfaces = false;

    MainQueue mainQueue;
    Files files;
    UserDefaults userDefaults;
    Assets assets{files};
    Director director{assets, mainQueue};
};

} // namespace tarnwick::engine
