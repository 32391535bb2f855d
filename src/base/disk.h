#pragma once

#include "base/owned.h"
#include "base/result.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tarnwick {

using Path = std::filesystem::path;

/// Plain file operations that report every failure. Any thread.
namespace disk {

/// A file being written. It is whole only once `close` has succeeded.
class Writer {
public:
    /// Creates or empties the file, and creates the folders that it lacks.
    static Result<Writer> open(const Path& file);

    Status write(std::string_view bytes);
    Status close();

private:
    Writer(Path file, std::FILE* stream) : file_(std::move(file)), stream_(stream) {}

    Path file_;
    Owned<std::FILE, std::fclose> stream_;
};

/// Hands a regular file to `take` piece by piece, until the end or the first failure.
Status readInPieces(const Path& file, const std::function<Status(std::string_view)>& take);
Result<std::string> read(const Path& file);

/// Replaces `file` in one step with what `fill` writes: a failure or a kill leaves the old file
/// or the new one, never a torn one. Missing folders are created.
Status replace(const Path& file, const std::function<Status(Writer&)>& fill);
Status replace(const Path& file, std::string_view contents);

/// Both replace their target in one step, like `replace`.
Status copy(const Path& source, const Path& target);
Status move(const Path& source, const Path& target);

/// Succeeds if the file is gone afterwards, also when it never was there.
Status remove(const Path& file);
/// The same for a folder with all that it holds.
Status removeTree(const Path& folder);
Status createFolders(const Path& folder);

/// Waits until the contents of a file would survive a power cut. For a folder, it waits for
/// everything that has been written to its file system, new names included.
Status flush(const Path& fileOrFolder);

/// Makes this process the only one that holds `folder`, for as long as the result lives.
Result<std::shared_ptr<void>> claim(const Path& folder);

/// Whether a path from outside, joined to a folder, could name something beyond it on any
/// platform: it is absolute, begins with a drive, or has ".." as a component.
bool leavesItsFolder(std::string_view relativePath);

} // namespace disk
} // namespace tarnwick
