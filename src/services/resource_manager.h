#pragma once

#include "engine/system/files.h"
#include "engine/system/main_queue.h"

#include <list>
#include <thread>

namespace tarnwick::services {

/// Copies and unzips files; `ResManager` to scripts. A source is a full path, or a name on the
/// search paths. Main thread only. Destroying it gives up the unzips that are under way, and the
/// queue must not be run afterwards.
class ResourceManager {
public:
    ResourceManager(engine::Files& files, engine::MainQueue& queue)
        : files_(files), queue_(queue) {}

    /// Copies to `folder` followed directly by `name`, which begins with "/". The target is
    /// replaced in one step.
    Status CopyFileToPath(const std::string& source, const Path& folder, const Path& name);

    /// Extracts the archive under `folder` on another thread. `done` is called once, later, with
    /// whether that succeeded and the archive's file name; a failure also gets a console line.
    void UnzipFile(const std::string& archive, const Path& folder,
                   std::function<void(bool, std::string)> done);

    /// A module that is loaded from now on comes from the file that the search paths find first.
    void ResetScript() { files_.purgeCache(); }

private:
    struct Unzip {
        std::function<void(bool, std::string)> done;
        std::jthread thread;
    };

    engine::Files& files_;
    engine::MainQueue& queue_;
    std::list<Unzip> unzips_;
};

} // namespace tarnwick::services
