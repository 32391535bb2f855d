#pragma once

#include "script/data_table.h"

#include <string>
#include <vector>

namespace tarnwick::startup {

/// The version tables in the download directory, as modules and as files.
inline constexpr const char* localTableModule = "local_version_start";
inline constexpr const char* remoteTableModule = "remote_version_start";
inline constexpr const char* localTableFile = "/local_version_start.lua";
inline constexpr const char* remoteTableFile = "/remote_version_start.lua";
/// What else the client itself keeps there.
inline constexpr const char* archiveFile = "/version_start.ios";
inline constexpr const char* unzipFolder = "/remote";
inline constexpr const char* lastVersionFile = "/lastVersion.cnf";
inline constexpr const char* gameTableFile = "/local_version.lua";

/// Relative file path to version, as it was read: any entry may be nonsense.
using VersionTable = script::DataTable;

struct Differences {
    /// The paths whose remote version the local table does not have.
    std::vector<std::string> need_updata_fileList;
    /// One line for each entry that differs but is left out, because it would be written outside
    /// the download directory or could never be brought up to date.
    std::vector<std::string> leftOut;
};

/// Versions are equal if they have the same kind and value. What only `local` has is ignored.
Differences compare(const VersionTable& local, const VersionTable& remote);

/// One spelling for each relative path that stays in its folder: "./a//b" gives "a/b".
std::string plainSpelling(std::string_view path);

} // namespace tarnwick::startup
