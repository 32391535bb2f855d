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

    /// The script root as it ships. It ends with "/".
    std::string packagePath() const { return package_.string(); }
    /// The one folder that the client writes to. It ends with "/".
    std::string writablePath() const { return writable_.string(); }

    /// Adds a folder at the end or at the front; a relative one lies in the package. A folder that
    /// is listed already is not listed twice, but does move to the front.
    void addSearchPath(const Path& folder, bool atFront);

    /// The regular file of that name in the first search path that has one; a full path stands for
    /// itself. What was found may be remembered until `purgeCache`, what was missing never is.
    std::optional<Path> find(const std::string& name);
    /// Like `find`, for callers that need the file.
    Result<Path> locate(const std::string& name);
    /// Like `find`, as if `folder` were empty. Nothing is remembered.
    std::optional<Path> findOutside(const Path& folder, const std::string& name) const;
    void purgeCache() { found_.clear(); }

private:
    Path package_;
    Path writable_;
    std::vector<Path> searchPaths_;
    /// As text, because a `Path` of many short names is many times as large.
    std::unordered_map<std::string, std::string> found_;
};

/// Whether a file that was found lies below `folder`, which is a full path.
bool liesIn(const Path& folder, const Path& file);

} // namespace tarnwick::engine
