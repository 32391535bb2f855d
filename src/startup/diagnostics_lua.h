#pragma once

#include "script/state.h"

namespace tarnwick::startup {

/// Defines the global `debugLog(format, ...)`, which prints only while `DEBUG` is above 0.
void defineDebugLog(script::State& lua);

/// Defines the global script-error handler, with a fresh budget of crash reports, and returns it.
/// It prints the error, passes it to the global `reportScriptError` if there is one, and returns
/// it.
script::Value defineErrorHandler(script::State& lua);

} // namespace tarnwick::startup
