#include "startup/version_table.h"

#include "base/console.h"
#include "base/split.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace tarnwick::startup {
namespace {

using script::Datum;

constexpr std::size_t longestName = 255;
/// The system takes 4 KiB, of which the download directory needs some.
constexpr std::size_t longestPath = 3072;

bool canNameAFile(std::string_view path) {
    if (path.size() > longestPath || path.find('\0') != std::string_view::npos) {
        return false;
    }
    const auto names = split(path, "/");
    return !names.back().empty() && names.back() != "." &&
           std::ranges::all_of(names, [](auto name) { return name.size() <= longestName; });
}

/// The archive and the game's two files may be replaced, but cannot become folders.
bool isReserved(std::string_view path) {
    const std::string target = "/" + plainSpelling(path);
    const std::string top = target.substr(0, target.find('/', 1));
    return top == localTableFile || top == remoteTableFile || top == unzipFolder ||
           (top != target &&
            (top == archiveFile || top == lastVersionFile || top == gameTableFile));
}

bool canEqualAnother(const Datum& version) {
    const auto* number = std::get_if<double>(&version);
    return number != nullptr ? !std::isnan(*number)
                             : !std::holds_alternative<script::Opaque>(version);
}

std::optional<std::string_view> objectionTo(std::string_view path, const Datum& version) {
    if (disk::leavesItsFolder(path)) {
        return "it leads out of the download directory";
    }
    if (!canNameAFile(path)) {
        return "it cannot name a file";
    }
    if (isReserved(path)) {
        return "one of the client's own files is in its place";
    }
    if (!canEqualAnother(version)) {
        return "its version can equal no other";
    }
    return std::nullopt;
}

/// The paths that are sound by themselves but rule each other out, as "a" and "a/b" do. There is
/// no telling which of the two the server has.
std::unordered_set<std::string_view> clashesIn(const VersionTable& table) {
    std::unordered_multimap<std::string, std::string_view> files;
    for (const auto& [key, version] : table.entries) {
        const auto* path = std::get_if<std::string>(&key);
        if (path != nullptr && !objectionTo(*path, version)) {
            files.emplace(plainSpelling(*path), *path);
        }
    }
    std::unordered_set<std::string_view> clashes;
    for (const auto& [file, path] : files) {
        for (auto end = file.find('/'); end != file.npos; end = file.find('/', end + 1)) {
            for (auto [other, last] = files.equal_range(file.substr(0, end)); other != last;
                 ++other) {
                clashes.insert({path, other->second});
            }
        }
    }
    return clashes;
}

} // namespace

Differences compare(const VersionTable& local, const VersionTable& remote) {
    std::unordered_map<std::string_view, const Datum*> installed;
    for (const auto& [key, version] : local.entries) {
        if (const auto* path = std::get_if<std::string>(&key)) {
            installed[*path] = &version;
        }
    }
    // These were left out when this was the server's table, and are due once the clash has gone.
    for (const std::string_view path : clashesIn(local)) {
        installed.erase(path);
    }
    const auto isInstalled = [&](std::string_view path, const Datum& version) {
        const auto found = installed.find(path);
        return found != installed.end() && *found->second == version;
    };

    const auto clashes = clashesIn(remote);
    Differences differences;
    const auto leaveOut = [&](std::string_view path, std::string_view why) {
        differences.leftOut.push_back(
            fmt::format("the update leaves out '{}': {}", printable(path), why));
    };
    for (const auto& [key, version] : remote.entries) {
        const auto* path = std::get_if<std::string>(&key);
        if (path == nullptr) {
            differences.leftOut.emplace_back("the update leaves out a key that is not a text");
        } else if (isInstalled(*path, version)) {
            continue;
        } else if (const auto objection = objectionTo(*path, version)) {
            leaveOut(*path, *objection);
        } else if (clashes.contains(*path)) {
            leaveOut(*path, "the table has one name both as a file and as a folder");
        } else {
            differences.need_updata_fileList.push_back(*path);
        }
    }
    return differences;
}

std::string plainSpelling(std::string_view path) {
    std::string plain;
    for (const std::string_view name : split(path, "/")) {
        if (!name.empty() && name != ".") {
            plain.append(plain.empty() ? "" : "/").append(name);
        }
    }
    return plain;
}

} // namespace tarnwick::startup
