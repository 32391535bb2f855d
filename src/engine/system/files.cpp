/*
 * Turns names into full paths by trying the search paths in order. Folders are stored in the one
 * spelling that `asFolder` gives, so that duplicates and containment can be checked by comparing
 * text. Hits go into a map of bounded size, which has to be emptied whenever a new folder could
 * win over a remembered one.
 */
#include "engine/system/files.h"

#include "base/console.h"

#include <algorithm>

namespace tarnwick::engine {
namespace {

/// Markup can spell the name of one file in endless ways.
constexpr std::size_t mostRemembered = 1024;

/// One spelling for each folder: absolute, and ending with a separator.
Path asFolder(const Path& folder) {
    return (absolute(folder) / "").lexically_normal();
}

std::optional<Path> search(const std::vector<Path>& folders, const std::string& name) {
    // The system would stop reading the name there, and find another file.
    if (name.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    for (const Path& folder : folders) {
        std::error_code ignored;
        if (Path file = folder / name; is_regular_file(file, ignored)) {
            return file;
        }
    }
    return std::nullopt;
}

} // namespace

// The closing separator from `asFolder` matters: `/data/pack/` is no prefix of
// `/data/packs/a.png`, though `/data/pack` would be.
bool liesIn(const Path& folder, const Path& file) {
    return file.native().starts_with(asFolder(folder).native());
}

Files::Files(const Path& package, const Path& writable)
    : package_(asFolder(package)), writable_(asFolder(writable)), searchPaths_{package_} {}

void Files::addSearchPath(const Path& folder, bool atFront) {
    const Path added = asFolder(package_ / folder);
    if (atFront) {
        std::erase(searchPaths_, added);
        searchPaths_.insert(searchPaths_.begin(), added);
        // A remembered file may now be hidden by one in the new front folder. Adding at the end
        // needs no purge, since earlier folders still win and misses are not stored.
        purgeCache();
    } else if (std::ranges::find(searchPaths_, added) == searchPaths_.end()) {
        searchPaths_.push_back(added);
    }
}

std::optional<Path> Files::find(const std::string& name) {
    if (const auto known = found_.find(name); known != found_.end()) {
        return known->second;
    }
    auto file = search(searchPaths_, name);
    if (file) {
        if (found_.size() >= mostRemembered) {
            purgeCache();
        }
        found_[name] = file->string();
    }
    return file;
}

Result<Path> Files::locate(const std::string& name) {
    if (auto file = find(name)) {
        return *file;
    }
    return fail("cannot find {}", printable(name));
}

std::optional<Path> Files::findOutside(const Path& folder, const std::string& name) const {
    std::vector<Path> others = searchPaths_;
    // The entry for `folder` itself goes too, because its stored spelling starts with itself.
    std::erase_if(others, std::bind_front(liesIn, folder));
    return search(others, name);
}

} // namespace tarnwick::engine
