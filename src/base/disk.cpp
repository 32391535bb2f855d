/*
 * Does file work through C, POSIX and std::filesystem calls, and turns their errors into failures
 * that name the file and the cause. New contents take one path: a scratch file beside the target
 * is filled, closed and renamed over it, or removed if a step fails. Copying streams the source's
 * pieces into that path, and moving falls back on copying when a rename cannot cross file systems.
 * Replacing a file does not flush it; that is a separate call.
 */
#include "base/disk.h"

#include "base/console.h"

#include <dirent.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <tuple>

namespace tarnwick::disk {
namespace {

namespace fs = std::filesystem;

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// The default argument reads errno at the point of call, so call this straight after the failing
// function, before anything else can change errno.
Failure cannot(std::string_view verb, const Path& file, std::error_code cause = lastError()) {
    return fail("cannot {} {}: {}", verb, printable(file.string()), cause.message());
}

/// A name that no other writer uses, on the file system of `file`.
Path scratchBeside(const Path& file) {
    // The process id separates processes, and the counter separates threads and calls within one:
    // .unfinished-4711-0, then .unfinished-4711-1.
    static std::atomic<unsigned> count = 0;
    return file.parent_path() / fmt::format(".unfinished-{}-{}", getpid(), count++);
}

Status fillAndRename(const Path& scratch, const Path& file,
                     const std::function<Status(Writer&)>& fill) {
    auto writer = Writer::open(scratch);
    if (!writer) {
        return writer.failure();
    }
    if (auto filled = fill(*writer); !filled) {
        return filled;
    }
    // Buffered bytes may be written out only now, so a full disk can first show up here. Renaming
    // before this succeeds could install a cut file.
    if (auto closed = writer->close(); !closed) {
        return closed;
    }
    return std::rename(scratch.c_str(), file.c_str()) == 0 ? Status() : cannot("replace", file);
}

} // namespace

Result<Writer> Writer::open(const Path& file) {
    if (auto created = createFolders(file.parent_path()); !created) {
        return created.failure();
    }
    std::FILE* stream = std::fopen(file.c_str(), "wb");
    if (stream == nullptr) {
        return cannot("write", file);
    }
    return Writer(file, stream);
}

Status Writer::write(std::string_view bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), bytes.size(), 1, stream_.get()) != 1) {
        return cannot("write", file_);
    }
    return {};
}

Status Writer::close() {
    // The stream is given up first because fclose ends it even when it fails, and the destructor
    // must not close it again. Call this once, and write nothing afterwards.
    return std::fclose(stream_.release()) == 0 ? Status() : cannot("write", file_);
}

Status readInPieces(const Path& file, const std::function<Status(std::string_view)>& take) {
    // Asking for the size refuses folders, pipes and devices, some of which never end.
    std::error_code error;
    std::uintmax_t left = fs::file_size(file, error);
    if (error) {
        return cannot("read", file, error);
    }
    const Owned<std::FILE, std::fclose> stream(std::fopen(file.c_str(), "rb"));
    if (!stream) {
        return cannot("read", file);
    }
    std::array<char, std::size_t{64} * 1024> buffer;
    // The size is the one found at the start: bytes appended meanwhile are not read, and a file
    // that has shrunk is an I/O error. An empty file succeeds without a call of take; 150,000
    // bytes arrive as 65,536, 65,536 and 18,928.
    while (left > 0) {
        const std::size_t size = std::min<std::uintmax_t>(left, buffer.size());
        if (std::fread(buffer.data(), size, 1, stream.get()) != 1) {
            return cannot("read", file, std::make_error_code(std::errc::io_error));
        }
        if (auto taken = take({buffer.data(), size}); !taken) {
            return taken;
        }
        left -= size;
    }
    return {};
}

Result<std::string> read(const Path& file) {
    std::string contents;
    const Status status = readInPieces(file, [&](std::string_view piece) {
        contents += piece;
        return Status();
    });
    if (!status) {
        return status.failure();
    }
    return contents;
}

Status replace(const Path& file, const std::function<Status(Writer&)>& fill) {
    const Path scratch = scratchBeside(file);
    Status status = fillAndRename(scratch, file, fill);
    if (!status) {
        // Qualified, because the argument's type would also bring in std::filesystem::remove. The
        // result is dropped so that the caller gets the failure that came first.
        std::ignore = disk::remove(scratch);
    }
    return status;
}

Status replace(const Path& file, std::string_view contents) {
    return replace(file, [&](Writer& writer) { return writer.write(contents); });
}

Status copy(const Path& source, const Path& target) {
    return replace(target, [&](Writer& writer) {
        return readInPieces(source, [&](std::string_view piece) { return writer.write(piece); });
    });
}

Status move(const Path& source, const Path& target) {
    if (auto created = createFolders(target.parent_path()); !created) {
        return created;
    }
    if (std::rename(source.c_str(), target.c_str()) == 0) {
        return {};
    }
    if (errno != EXDEV) {
        return cannot("move a file to", target);
    }
    // A failed copy leaves the source in place. If only the removal fails, the target has been
    // replaced already and both files exist.
    const Status copied = disk::copy(source, target);
    return copied ? disk::remove(source) : copied;
}

Status remove(const Path& file) {
    std::error_code error;
    fs::remove(file, error);
    return error ? cannot("remove", file, error) : Status();
}

Status removeTree(const Path& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    return error ? cannot("remove", folder, error) : Status();
}

Status createFolders(const Path& folder) {
    std::error_code error;
    if (!folder.empty()) {
        fs::create_directories(folder, error);
    }
    return error ? cannot("create the folder", folder, error) : Status();
}

Status flush(const Path& fileOrFolder) {
    std::error_code ignored;
    const auto sync = is_directory(fileOrFolder, ignored) ? syncfs : fsync;
    const Owned<std::FILE, std::fclose> stream(std::fopen(fileOrFolder.c_str(), "rb"));
    return stream && sync(fileno(stream.get())) == 0 ? Status() : cannot("flush", fileOrFolder);
}

Result<std::shared_ptr<void>> claim(const Path& folder) {
    Owned<DIR, closedir> handle(opendir(folder.c_str()));
    if (!handle) {
        return cannot("open", folder);
    }
    // A file system that has no locks is no reason not to start.
    if (flock(dirfd(handle.get()), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        return fail("another process is using {}", folder.string());
    }
    // The shared pointer takes over closedir as its deleter, and closing the folder releases the
    // lock.
    return std::shared_ptr<void>(std::move(handle));
}

bool leavesItsFolder(std::string_view relativePath) {
    std::string path(relativePath);
    std::ranges::replace(path, '\\', '/');
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const bool hasDrive = path.size() >= 2 && isLetter(path[0]) && path[1] == ':';
    // The added slashes let one search find the two dots at either end too: a\.. becomes /a/../
    // here. A name like ..x does not match, but a/../b does, although it would stay inside.
    return hasDrive || path.starts_with('/') ||
           fmt::format("/{}/", path).find("/../") != std::string::npos;
}

} // namespace tarnwick::disk
