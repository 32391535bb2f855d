#pragma once

#include "base/disk.h"

#include <chrono>
#include <functional>
#include <stop_token>
#include <string>

namespace tarnwick::services {

struct Request {
    std::string url;
    Path file;
    std::chrono::duration<double> connectionTimeout;
    /// Once stopped, the request is given up and never reported.
    std::stop_token cancelled;
};

/// The network.
class Transport {
public:
    virtual ~Transport() = default;

    /// Returns at once. `done` is called once, later, on the main thread; success means that the
    /// whole body is in the file. Requests for one file take turns: the next begins only after
    /// `done` of the one before has returned. Main thread only.
    virtual void fetch(Request request, std::function<void(Status)> done) = 0;
};

} // namespace tarnwick::services
