#pragma once

#include "base/object.h"
#include "services/transport.h"

#include <utility>

namespace tarnwick::services {

/// A group of downloads with one callback; `PAssetsManager` to scripts. Main thread only.
/// Destroying it cancels what is outstanding, and is safe inside its own callback.
class DownloadManager : public Object {
public:
    /// The states that the callback is given.
    static constexpr int complete = 0;
    static constexpr int failed = 1;

    explicit DownloadManager(Transport& transport) : transport_(transport) {}
    DownloadManager(const DownloadManager&) = delete;
    DownloadManager& operator=(const DownloadManager&) = delete;
    ~DownloadManager() override { cancellation_.request_stop(); }

    /// For later downloads; 10 at first. Throws unless it is above 0 and at most a day.
    void setConnectionTimeout(double seconds);

    /// The callback gets the state, and the local path exactly as it was requested.
    void setDelegateCall(std::function<void(int, std::string)> callback) {
        callback_ = std::move(callback);
    }

    /// Returns at once. The download is reported once, later; a failure also gets a console line.
    /// Missing folders are created.
    void DownloadFile(const std::string& url, const Path& localPath);

    /// None of the downloads requested so far will be reported.
    void cancelAll() { std::exchange(cancellation_, {}).request_stop(); }

private:
    void report(const std::string& url, const std::string& localPath, const Status& status);

    Transport& transport_;
    std::chrono::duration<double> connectionTimeout_{10};
    std::function<void(int, std::string)> callback_;
    std::stop_source cancellation_;
};

} // namespace tarnwick::services
