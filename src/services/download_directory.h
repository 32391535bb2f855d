#pragma once

#include "engine/system/files.h"

namespace tarnwick::services {

/// The folder that updates go to, without a trailing "/". It exists on success.
inline Result<Path> createDownloadDir(const engine::Files& files) {
    Path folder = files.writablePath() + "download";
    if (const Status created = disk::createFolders(folder); !created) {
        return created.failure();
    }
    return folder;
}

} // namespace tarnwick::services
