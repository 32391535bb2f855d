#include "app/client.h"

#include "engine/engine_lua.h"
#include "markup/parser_lua.h"
#include "services/download_directory.h"
#include "services/services_lua.h"
#include "startup/start_lua.h"
#include "widgets/widgets_lua.h"

namespace tarnwick::app {

Client::Client(const Path& package, const Path& writable) : engine_(package, writable) {
    engine::Files& files = engine_.files;
    // Before anything is loaded, so that a downloaded entry module or settings file holds.
    files.addSearchPath(services::createDownloadDir(files).orThrow(), true);

    script::ModuleLoader modules(lua_, std::bind_front(&engine::Files::find, &files));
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

} // namespace tarnwick::app
