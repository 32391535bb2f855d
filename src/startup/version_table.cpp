#include "startup/version_table.h"

#include "base/console.h"

#include <cmath>
#include <optional>
#include <unordered_map>

namespace tarnwick::startup {
namespace {

using script::Datum;

constexpr std::size_t longestFileName = 255;

bool canEqualAnother(const Datum& version) {
    const auto* number = std::get_if<double>(&version);
    return number != nullptr ? !std::isnan(*number)
                             : !std::holds_alternative<script::Opaque>(version);
}

std::optional<std::string_view> objectionTo(std::string_view path, const Datum& version) {
    if (disk::leavesItsFolder(path)) {
        return "it leads out of the download directory";
    }
    // Without a separator, npos + 1 is 0.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    if (name.empty() || name == "." || name.size() > longestFileName ||
        path.find('\0') != std::string_view::npos) {
        return "it cannot name a file";
    }
    const Path target = "/" / Path(path).lexically_normal();
    if (target == localTableFile || target == remoteTableFile) {
        return "it would replace one of the update's own tables";
    }
    if (!canEqualAnother(version)) {
        return "its version can equal no other";
    }
    return std::nullopt;
}

} // namespace

Differences compare(const VersionTable& local, const VersionTable& remote) {
    std::unordered_map<std::string_view, const Datum*> installed;
    for (const auto& [key, version] : local.entries) {
        if (const auto* path = std::get_if<std::string>(&key)) {
            installed[*path] = &version;
        }
    }
    const auto isInstalled = [&](std::string_view path, const Datum& version) {
        const auto found = installed.find(path);
        return found != installed.end() && *found->second == version;
    };

    Differences differences;
    for (const auto& [key, version] : remote.entries) {
        const auto* path = std::get_if<std::string>(&key);
        if (path == nullptr) {
            differences.leftOut.emplace_back("the update leaves out a key that is not a text");
        } else if (isInstalled(*path, version)) {
            continue;
        } else if (const auto objection = objectionTo(*path, version)) {
            differences.leftOut.push_back(
                fmt::format("the update leaves out '{}': {}", printable(*path), *objection));
        } else {
            differences.need_updata_fileList.push_back(*path);
        }
    }
    return differences;
}

} // namespace tarnwick::startup
