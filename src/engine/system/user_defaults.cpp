/*
 * Keeps named flags in memory and writes them all to a JSON file on every change.
 */
#include "engine/system/user_defaults.h"

#include <nlohmann/json.hpp>

namespace tarnwick::engine {

using nlohmann::json;

UserDefaults::UserDefaults(Path file) : file_(std::move(file)) {
    if (const auto text = disk::read(file_)) {
        try {
            flags_ = json::parse(*text).get<decltype(flags_)>();
        } catch (const json::exception&) {
            flags_.clear();
        }
    }
}

Status UserDefaults::setFlag(const std::string& key, bool value) {
    flags_[key] = value;
    // Invalid UTF-8 in a key is written as replacement characters, since `dump` would otherwise
    // throw.
    return disk::replace(file_, json(flags_).dump(2, ' ', false, json::error_handler_t::replace));
}

} // namespace tarnwick::engine
