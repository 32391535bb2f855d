#pragma once

#include "base/disk.h"

#include <map>
#include <string>

namespace tarnwick::engine {

/// Flags that last across launches. Main thread only.
class UserDefaults {
public:
    /// A file that is missing or damaged reads as empty.
    explicit UserDefaults(Path file);

    /// False if absent.
    bool getFlag(const std::string& key) const { return flags_.contains(key) && flags_.at(key); }
    /// Replaces the file in one step. If that fails, the value still holds for this launch.
    Status setFlag(const std::string& key, bool value);

private:
    Path file_;
    std::map<std::string, bool> flags_;
};

} // namespace tarnwick::engine
