#pragma once

#include "base/disk.h"

#include <map>
#include <string>

namespace tarnwick::test {

/// Relative path to contents.
using FileTree = std::map<std::string, std::string>;

/// A fresh, empty folder that is removed with all it holds.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const Path& path() const { return path_; }
    Path operator/(const Path& relative) const { return path_ / relative; }

    /// Returns the full path.
    Path write(const Path& relative, std::string_view contents) const;
    /// "(missing)" if it cannot be read.
    std::string read(const Path& relative) const;
    /// Every file below the given subfolder.
    FileTree files(const Path& subfolder = {}) const;

private:
    Path path_;
};

/// The repository's package/ folder.
inline Path shippedPackage() {
    return Path(TARNWICK_SOURCE_DIR) / "package";
}

} // namespace tarnwick::test
