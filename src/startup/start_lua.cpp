#include "startup/start_lua.h"

#include "base/console.h"
#include "engine/engine_lua.h"
#include "engine/nodes/sprite.h"
#include "services/download_directory.h"
#include "startup/diagnostics_lua.h"
#include "startup/dialog_lua.h"
#include "startup/file_phase.h"
#include "startup/screen_fit.h"
#include "startup/version_phase.h"

#include <ctime>
#include <tuple>

namespace tarnwick::startup {
namespace {

using engine::Platform;
using engine::Size;
using script::Value;

constexpr int collectorPause = 100;
constexpr int collectorStepMultiplier = 5000;
constexpr int baseZOrder = 1024 * 10;

class Pass;

/// What outlasts a pass.
struct Host {
    script::State& lua;
    engine::Engine& engine;
    services::Transport& transport;
    services::ResourceManager& resources;
    /// The pass that is under way, if any.
    std::shared_ptr<Pass> pass;
};

/// One load of the entry module, and the callbacks that follow from it.
class Pass : public Object {
public:
    explicit Pass(Host& host) : host_(host), lua_(host.lua), engine_(host.engine) {}

    void load();

private:
    void main();
    void checkUpdata();
    void versionsCompared(VersionPhase::Outcome outcome);
    void LoadStartFile(std::vector<std::string> files);
    void ReloadStart();
    void entergame();

    void registerPackageLoader();
    void useDownloadDirectory();
    void fitScreen();
    void publishPlatform();
    void showFirstScene();
    void showDebugOverlay();
    void showBackground();
    void removeBackground();
    void makeFirstRunCopies();
    void logUnzip(const std::string& name) { debugLog("UnzipFile :  %s", name); }
    void begin(std::shared_ptr<Phase> phase);
    UpdateContext updateContext();

    template <class T>
    T setting(std::string_view name) {
        return lua_.globals().field<T>(name);
    }

    template <class... Args>
    void debugLog(const Args&... args) {
        lua_.neededGlobal("debugLog")(args...);
    }

    /// A step as a phase's callback: the pass lasts through it, and an error goes to the handler.
    template <class... Args>
    std::function<void(Args...)> callback(void (Pass::*step)(Args...)) {
        return [&lua = lua_, call = whileAlive(*this, step)](Args... args) {
            lua.guard([&] { call(std::forward<Args>(args)...); });
        };
    }

    Host& host_;
    script::State& lua_;
    engine::Engine& engine_;
    std::string pathToSave_;
    std::string download_temp_path_;
    std::shared_ptr<engine::Scene> sceneGame_;
    std::shared_ptr<engine::Sprite> bg_;
    std::shared_ptr<Phase> phase_;
};

// The road of one start.

void Pass::load() {
    defineDebugLog(lua_);
    registerPackageLoader();
    lua_.require("config");
    engine_.useDeprecatedInterfaces = setting<bool>("LOAD_DEPRECATED_API");
    if (engine_.platform == Platform::Windows) {
        engine_.files.addSearchPath("scripts", false);
    }
    useDownloadDirectory();
    lua_.require(engine::frameworkModule);
    download_temp_path_ = engine_.files.writablePath() + "app_download_temp";

    const Value handler = defineErrorHandler(lua_);
    if (const auto error = lua_.trap([this] { main(); }, handler)) {
        lua_.raise(*error);
    }
}

void Pass::main() {
    debugLog(">>>>>>>>>>>");
    lua_.collectGarbage();
    lua_.tuneCollector(collectorPause, collectorStepMultiplier);
    fitScreen();
    lua_.globals().set("Z_ORDER_BASS", baseZOrder);
    engine_.director.showStatistics(setting<bool>("DEBUG_FPS"));
    engine_.director.setFrameInterval(1 / setting<double>("GAME_FPS"));
    publishPlatform();
    lua_.neededGlobal("math").get("randomseed")(std::time(nullptr));
    showFirstScene();
    showDebugOverlay();
    checkUpdata();
    engine_.director.setProjection(engine::Projection::Flat);
}

void Pass::checkUpdata() {
    showBackground();
    makeFirstRunCopies();
    const VersionPhase::Listener listener{.unzipped = callback(&Pass::logUnzip),
                                          .done = callback(&Pass::versionsCompared)};
    begin(std::make_shared<VersionPhase>(updateContext(), listener));
}

void Pass::versionsCompared(VersionPhase::Outcome outcome) {
    lua_.moduleCache().set(localTableModule, outcome.local);
    lua_.moduleCache().set(remoteTableModule, outcome.remote);
    if (outcome.need_updata_fileList.empty()) {
        entergame();
    } else {
        debugLog(fmt::format(">>>LoadStartFile>>>{}", outcome.need_updata_fileList.size()));
        LoadStartFile(std::move(outcome.need_updata_fileList));
    }
}

void Pass::LoadStartFile(std::vector<std::string> files) {
    begin(std::make_shared<FilePhase>(updateContext(), std::move(files),
                                      callback(&Pass::ReloadStart)));
}

void Pass::ReloadStart() {
    host_.pass.reset();
    removeBackground();
    engine_.files.purgeCache();
    host_.resources.ResetScript();
    if (const Value overlay = lua_.global("DEBUG_LT")) {
        overlay.callMethod("Destroy");
    }
    for (const char* name :
         {localTableModule, remoteTableModule, ScriptDialog::module, entryModule}) {
        lua_.moduleCache().set(name, Value());
    }
    lua_.require(entryModule);
}

void Pass::entergame() {
    host_.pass.reset();
    removeBackground();
    lua_.require("scripts/start/GameStateManager");
    lua_.neededGlobal("GameStateManager").callMethod("init", sceneGame_);
    lua_.neededGlobal("GameStateManager").callMethod("setGameState", "startUI");
}

// Its steps.

void Pass::registerPackageLoader() {
    if (const Value adapter = lua_.global("MessageAdapter")) {
        adapter.get("RegistPackageLoad")();
    } else {
        debugLog("-----check cpp MessageAdapter is regist to lua-----");
    }
}

void Pass::useDownloadDirectory() {
    pathToSave_ = services::createDownloadDir(engine_.files).orThrow();
    lua_.globals().set("pathToSave", pathToSave_);
    engine_.files.addSearchPath(pathToSave_, true);
    lua_.neededGlobal("print")(">>>>>pathToSave:" + pathToSave_);
}

void Pass::fitScreen() {
    engine::Director& director = engine_.director;
    const Size screen = director.windowSize();
    lua_.globals().set("HARDWARESCREENSIZE", screen);

    const Size window{setting<double>("CONFIG_GAME_VIEW_WIDTH"),
                      setting<double>("CONFIG_GAME_VIEW_HEIGHT")};
    if (!director.view()) {
        director.openView(setting<std::string>("CONFIG_GAME_NAME"), window);
    }
    const Size design{setting<double>("CONFIG_SCREEN_WIDTH"),
                      setting<double>("CONFIG_SCREEN_HEIGHT")};
    const auto policy = setting<engine::ScalePolicy>("CONFIG_SCREEN_SCALE_MODE");
    director.view()->setDesignResolution(fitDesignResolution(screen, window, design), policy);
    lua_.globals().set("SCREEN_SIZE", director.view()->designResolution());
}

void Pass::publishPlatform() {
    switch (engine_.platform) {
    case Platform::Android:
        return lua_.globals().set("PLATFORM_OS", "android");
    case Platform::IPad:
    case Platform::IPhone:
    case Platform::Mac:
        return lua_.globals().set("PLATFORM_OS", "apple");
    case Platform::Windows:
        return lua_.globals().set("PLATFORM_OS", "win");
    case Platform::Linux:
        return;
    }
}

void Pass::showFirstScene() {
    sceneGame_ = std::make_shared<engine::Scene>();
    engine_.director.runScene(sceneGame_);
}

void Pass::showDebugOverlay() {
    if (setting<bool>("DEBUG_FPS")) {
        lua_.require("scripts/start/DEBUG_LT");
        lua_.neededGlobal("DEBUG_LT").callMethod("init", sceneGame_, 2);
    }
}

void Pass::showBackground() {
    bg_ = engine::Sprite::fromFile(engine_.assets, "UI/start/load/bg_in.jpg");
    if (bg_) {
        sceneGame_->addChild(bg_);
        bg_->setPosition(setting<Size>("SCREEN_SIZE").center());
    }
}

void Pass::removeBackground() {
    if (bg_) {
        bg_->removeFromParent();
    }
}

void Pass::makeFirstRunCopies() {
    if (engine_.userDefaults.getFlag("isFirst")) {
        return;
    }
    const auto copy = [this](const char* source, const char* name) {
        // The search paths would find what an earlier try has left in the download directory.
        const std::string packaged = engine_.files.packagePath() + source;
        std::ignore = host_.resources.CopyFileToPath(packaged, pathToSave_, name);
    };
    copy("version_start.lua", localTableFile);
    copy("lastVersion.cnf", lastVersionFile);
    copy("version.lua", gameTableFile);
    // Only now, so that neither a kill nor a power cut loses the copies for good.
    if (succeeded(disk::flush(pathToSave_))) {
        succeeded(engine_.userDefaults.setFlag("isFirst", true));
    }
    engine_.files.purgeCache();
}

void Pass::begin(std::shared_ptr<Phase> phase) {
    phase_ = std::move(phase);
    phase_->start();
}

UpdateContext Pass::updateContext() {
    return {.transport = host_.transport,
            .resources = host_.resources,
            .dialog = std::make_shared<ScriptDialog>(lua_, sceneGame_),
            .cdn = [&lua = lua_] { return lua.neededGlobal("Config").field<std::string>("Cdn"); },
            .pathToSave = pathToSave_,
            .download_temp_path = download_temp_path_};
}

} // namespace

void addEntryModule(script::State& lua, script::ModuleLoader& modules, engine::Engine& engine,
                    services::Transport& transport, services::ResourceManager& resources) {
    const auto host = std::make_shared<Host>(Host{lua, engine, transport, resources});
    modules.addBuiltIn(entryModule, [host] {
        const auto pass = std::make_shared<Pass>(*host);
        host->pass = pass;
        pass->load();
        return Value();
    });
}

} // namespace tarnwick::startup
