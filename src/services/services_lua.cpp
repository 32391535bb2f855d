#include "services/services_lua.h"

#include "script/binding.h"
#include "services/download_directory.h"
#include "services/download_manager.h"
#include "services/url.h"

namespace tarnwick::services {

void publish(script::State& lua, const script::ModuleLoader& modules, engine::Files& files,
             Transport& transport, ResourceManager& resources) {
    script::Library(lua, "MessageAdapter").function("RegistPackageLoad", [modules] {
        modules.install();
    });

    script::Library(lua.globals(), "")
        .function("createDownloadDir", [&] { return createDownloadDir(files).orThrow(); })
        .function("addSearchPath", &engine::Files::addSearchPath, files);

    script::Type<DownloadManager>(lua, "PAssetsManager")
        .function("new", [&] { return std::make_shared<DownloadManager>(transport); })
        .function("encodePath", encodePath)
        .method("setConnectionTimeout", &DownloadManager::setConnectionTimeout)
        .handler("setDelegateCall", &DownloadManager::setDelegateCall)
        .method("DownloadFile", &DownloadManager::DownloadFile)
        .method("cancelAll", &DownloadManager::cancelAll)
        // A released manager falls silent at once, not whenever the collector gets to it.
        .method("release", [&lua](const script::Handle<DownloadManager>& self) {
            if (!lua.handles().release(self)) {
                self->cancelAll();
            }
        });

    script::Library(lua, "ResManager")
        .method("CopyFileToPath", &ResourceManager::CopyFileToPath, resources)
        .method("UnzipFile", &ResourceManager::UnzipFile, resources)
        .method("ResetScript", &ResourceManager::ResetScript, resources);
}

} // namespace tarnwick::services
