#include "services/download_manager.h"

#include "base/console.h"

namespace tarnwick::services {

void DownloadManager::setConnectionTimeout(double seconds) {
    const std::chrono::duration<double> timeout(seconds);
    if (!(seconds > 0 && timeout <= std::chrono::days(1))) {
        throw std::invalid_argument(fmt::format("{} seconds is no time-out", seconds));
    }
    connectionTimeout_ = timeout;
}

void DownloadManager::DownloadFile(const std::string& url, const Path& localPath) {
    transport_.fetch(
        {url, localPath, connectionTimeout_, cancellation_.get_token()},
        std::bind_front(whileAlive(*this, &DownloadManager::report), url, localPath.string()));
}

void DownloadManager::report(const std::string& url, const std::string& localPath,
                             const Status& status) {
    if (!status) {
        printLine(fmt::format("cannot download {}: {}", printable(url),
                              printable(status.failure().message)));
    }
    // A copy, because the callback may set another.
    if (const auto callback = callback_) {
        callback(status ? complete : failed, localPath);
    }
}

} // namespace tarnwick::services
