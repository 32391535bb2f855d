#pragma once

#include "base/disk.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarnwick::engine {

/// Where the client's files are. Main thread only.
class Files {
public:
    /// The package is the first search path.
    Files(const Path& package, const Path& writable);

    /// The one folder that the client writes to. It ends with "/".
    std::string writablePath() const { return writable_.string(); }

    /// Adds a folder at the end or at the front; a relative one lies in the package. A folder that
    /// is listed already is not listed twice, but does move to the front.
    void addSearchPath(const Path& folder, bool atFront);

    /// The regular file of that name in the first search path that has one; a full path stands for
    /// itself. What was found is remembered until `purgeCache`, what was missing is not.
    std::optional<Path> find(const std::string& name);
    /// Like `find`, for callers that need the file.
    Result<Path> locate(const std::string& name);
    void purgeCache() { found_.clear(); }

private:
    Path package_;
    Path writable_;
    std::vector<Path> searchPaths_;
    std::unordered_map<std::string, Path> found_;
};

} // namespace tarnwick::engine
