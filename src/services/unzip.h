#pragma once

#include "base/disk.h"

#include <stop_token>

namespace tarnwick::services {

/// Extracts every entry of a zip archive under `folder`, each in one step and only if its checksum
/// is right. Nothing at all is extracted if an entry would leave the folder or is a symbolic link.
/// Any thread.
Status unzip(const Path& archive, const Path& folder, const std::stop_token& stop = {});

} // namespace tarnwick::services
