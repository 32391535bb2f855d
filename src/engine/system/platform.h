#pragma once

#include <cstdint>

namespace tarnwick::engine {

enum class Platform : std::uint8_t { Android, IPad, IPhone, Mac, Windows, Linux };

/// What this program was built for. A port to Apple's phones and tablets has to tell them apart at
/// run time, and sets `Engine::platform` itself.
inline constexpr Platform targetPlatform =
#if defined(__ANDROID__)
    Platform::Android;
#elif defined(__APPLE__)
    Platform::Mac;
#elif defined(_WIN32)
    Platform::Windows;
#else
    Platform::Linux;
#endif

} // namespace tarnwick::engine
