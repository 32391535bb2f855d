#pragma once

#include "engine/system/main_queue.h"
#include "services/transport.h"

#include <list>
#include <memory>
#include <unordered_map>

namespace tarnwick::services {

/// HTTP and HTTPS on a thread of its own. Any number of requests may wait for one of a few reused
/// connections, and waiting counts toward no time-out. Only status 200 is success. Certificates are
/// verified, and https is never redirected to http.
///
/// Destroying it gives up what is outstanding without waiting for the network. The queue must not
/// be run afterwards.
class HttpTransport : public Transport {
public:
    static constexpr std::size_t mostConnections = 8;
    /// How many requests are under way on those once the server is seen to speak HTTP/2.
    static constexpr std::size_t mostMultiplexed = 50;

    /// `trustedCertificates` is a PEM file to use in place of the system's bundle.
    explicit HttpTransport(engine::MainQueue& queue, Path trustedCertificates = {});
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;
    ~HttpTransport() override;

    void fetch(Request request, std::function<void(Status)> done) override;

private:
    class NetworkThread;
    struct Turn {
        Request request;
        std::function<void(Status)> done;
    };

    void report(const std::string& file, const Status& status);

    /// By file. Only the first of each list is known to the network thread.
    std::unordered_map<std::string, std::list<Turn>> turns_;
    std::unique_ptr<NetworkThread> network_;
};

} // namespace tarnwick::services
