#include "startup/file_phase.h"

#include "base/console.h"
#include "startup/version_table.h"

#include <algorithm>
#include <array>

namespace tarnwick::startup {
namespace {

/// "The network let you down, and the server's resources could not be downloaded. Try again!"
constexpr std::string_view downloadFailed = "亲,你的网络不给力哦,下载服务器资源失败！再重新试试!";

/// What a client runs before it can fetch its files again. A power cut can leave a new file empty
/// unless it was flushed before it was moved, but flushing every file would take too long.
constexpr std::array<std::string_view, 4> neededToUpdate{
    "start.lua", "config.lua", "framework/core.lua", "scripts/start/startUI/sysDlgLayer.lua"};

} // namespace

void FilePhase::begin() {
    loadfile_indest_ = loadfile_list_.size();
    for (const std::string& path : loadfile_list_) {
        download(path, context().download_temp_path + "/" + path);
    }
}

void FilePhase::net_call(int state, const std::string& localPath) {
    if (state != services::DownloadManager::complete || !succeeded(moveIntoPlace(localPath))) {
        return showFailure(downloadFailed);
    }
    if (--loadfile_indest_ > 0) {
        return;
    }
    if (!succeeded(recordUpdate())) {
        return showFailure(downloadFailed);
    }
    releaseManager();
    done_();
}

Status FilePhase::moveIntoPlace(const std::string& temporaryFile) const {
    const std::string path = temporaryFile.substr(context().download_temp_path.size() + 1);
    if (std::ranges::count(neededToUpdate, plainSpelling(path)) > 0) {
        if (Status flushed = disk::flush(temporaryFile); !flushed) {
            return flushed;
        }
    }
    return disk::move(temporaryFile, context().pathToSave + "/" + path);
}

Status FilePhase::recordUpdate() const {
    const std::string& pathToSave = context().pathToSave;
    // Or a power cut could keep the table and lose the files.
    if (Status flushed = disk::flush(pathToSave); !flushed) {
        return flushed;
    }
    return context().resources.CopyFileToPath(pathToSave + remoteTableFile, pathToSave,
                                              localTableFile);
}

} // namespace tarnwick::startup
