#pragma once

#include "engine/nodes/node.h"
#include "script/state.h"
#include "startup/phase.h"

namespace tarnwick::startup {

/// The game's own dialog layer, a script module, on a scene.
class ScriptDialog : public Dialog {
public:
    static constexpr const char* module = "scripts/start/startUI/sysDlgLayer";

    ScriptDialog(script::State& lua, std::shared_ptr<engine::Scene> scene)
        : lua_(lua), scene_(std::move(scene)) {}

    bool show(std::string_view message, std::function<void()> confirm) override;
    /// Only from within `confirm`, which the script calls.
    void close() override;

private:
    script::State& lua_;
    std::shared_ptr<engine::Scene> scene_;
    script::Value layer_;
};

} // namespace tarnwick::startup
