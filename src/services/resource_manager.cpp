#include "services/resource_manager.h"

#include "base/console.h"
#include "services/unzip.h"

namespace tarnwick::services {

Status ResourceManager::CopyFileToPath(const std::string& source, const Path& folder,
                                       const Path& name) {
    const auto file = files_.locate(source);
    return file ? disk::copy(*file, folder.string() + name.string()) : file.failure();
}

void ResourceManager::UnzipFile(const std::string& archive, const Path& folder,
                                std::function<void(bool, std::string)> done) {
    const auto job = unzips_.insert(unzips_.end(), {std::move(done)});
    const auto report = [this, job,
                         name = Path(archive).filename().string()](const Status& status) {
        const auto callback = std::move(job->done);
        unzips_.erase(job);
        callback(succeeded(status), name);
    };
    job->thread = std::jthread([&queue = queue_, file = files_.locate(archive), folder,
                                report](const std::stop_token& stop) {
        queue.post(std::bind_front(report, file ? unzip(*file, folder, stop) : file.failure()));
    });
}

} // namespace tarnwick::services
