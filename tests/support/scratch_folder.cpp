/*
 * Gives a test a temporary folder of its own, with files written, read and listed by relative
 * path.
 */
#include "support/scratch_folder.h"

#include <cstdlib>

namespace tarnwick::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::string pattern = fs::temp_directory_path() / "tarnwick-XXXXXX";
    // `mkdtemp` replaces the X's in place, so `pattern` holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create " + pattern);
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ignored);
}

Path ScratchFolder::write(const Path& relative, std::string_view contents) const {
    disk::replace(path_ / relative, contents).orThrow();
    return path_ / relative;
}

std::string ScratchFolder::read(const Path& relative) const {
    const auto contents = disk::read(path_ / relative);
    return contents ? *contents : "(missing)";
}

FileTree ScratchFolder::files(const Path& subfolder) const {
    FileTree tree;
    std::error_code ignored;
    // A subfolder that does not exist gives an empty tree, not an exception.
    for (const auto& entry : fs::recursive_directory_iterator(path_ / subfolder, ignored)) {
        if (entry.is_regular_file()) {
            // Joining an absolute path to `path_` yields the absolute path, so `read` accepts it.
            tree[entry.path().lexically_relative(path_ / subfolder)] = read(entry.path());
        }
    }
    return tree;
}

} // namespace tarnwick::test
