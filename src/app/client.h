#pragma once

#include "engine/engine.h"
#include "script/state.h"
#include "services/http_transport.h"
#include "services/resource_manager.h"

namespace tarnwick::app {

/// Owns every part of the client, and wires them together.
class Client {
public:
    /// Throws if the download directory cannot be created under `writable`.
    Client(const Path& package, const Path& writable);

    /// Loads the entry module. False if that failed; the error has then gone to the handler.
    [[nodiscard]] bool start();
    /// Like `start`, but with packaged and built-in modules only until that load has ended. What
    /// follows the version check is loaded as usual.
    [[nodiscard]] bool startFromPackage();
    /// Whether any module so far has come from the download directory.
    bool hasUsedDownloads() const { return hasUsedDownloads_; }

    engine::Engine& engine() { return engine_; }
    script::State& lua() { return lua_; }

private:
    std::optional<Path> findModule(const std::string& name);

    // Each may refer to those before it. The Lua state goes first, and all that scripts hold with
    // it.
    engine::Engine engine_;
    Path downloadDirectory_;
    bool ignoresDownloads_ = false;
    bool hasUsedDownloads_ = false;
    services::HttpTransport transport_{engine_.mainQueue};
    services::ResourceManager resources_{engine_.files, engine_.mainQueue};
    script::State lua_;
};

} // namespace tarnwick::app
