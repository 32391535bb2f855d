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

    engine::Engine& engine() { return engine_; }
    script::State& lua() { return lua_; }

private:
    // Each may refer to those before it. The Lua state goes first, and all that scripts hold with
    // it.
    engine::Engine engine_;
    services::HttpTransport transport_{engine_.mainQueue};
    services::ResourceManager resources_{engine_.files, engine_.mainQueue};
    script::State lua_;
};

} // namespace tarnwick::app
