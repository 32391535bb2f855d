/*
 * Builds the client's parts in order and controls where script modules come from: the download
 * directory joins the search path, but a start can be limited to the package. The module loader is
 * given one lookup method, which obeys that limit and records whether a download was used.
 */
#include "app/client.h"

#include "engine/engine_lua.h"
#include "markup/parser_lua.h"
#include "services/download_directory.h"
#include "services/services_lua.h"
#include "startup/start_lua.h"
#include "widgets/widgets_lua.h"

namespace tarnwick::app {

Client::Client(const Path& package, const Path& writable)
    : engine_(package, writable),
      downloadDirectory_(services::createDownloadDir(engine_.files).orThrow()) {
    engine::Files& files = engine_.files;
    // Before anything is loaded, so that a downloaded entry module or settings file holds.
    files.addSearchPath(downloadDirectory_, true);

    script::ModuleLoader modules(lua_, std::bind_front(&Client::findModule, this));
    engine::publish(lua_, modules, engine_);
    services::publish(lua_, modules, files, transport_, resources_);
    markup::addParserModule(lua_, modules);
    widgets::addRichTextExtension(lua_, modules, engine_.assets);
    widgets::addButtonExtension(lua_, modules, engine_);
    startup::addEntryModule(lua_, modules, engine_, transport_, resources_);
}

bool Client::start() {
    return lua_.guard([this] { lua_.require(startup::entryModule); });
}

bool Client::startFromPackage() {
    ignoresDownloads_ = true;
    // Script errors end in the guard inside start, so the flag is cleared after a failed load as
    // well.
    const bool started = start();
    ignoresDownloads_ = false;
    return started;
}

std::optional<Path> Client::findModule(const std::string& name) {
    if (ignoresDownloads_) {
        return engine_.files.findOutside(downloadDirectory_, name);
    }
    auto file = engine_.files.find(name);
    // Once set, this stays set. The test of file comes first because a module that was not found
    // has no path.
    hasUsedDownloads_ |= file && engine::liesIn(downloadDirectory_, *file);
    return file;
}

} // namespace tarnwick::app
