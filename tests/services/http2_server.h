#pragma once

#include "base/disk.h"

#include <openssl/ssl.h>

#include <atomic>
#include <thread>

namespace tarnwick::test {

/// Just enough of HTTP/2 over TLS on loopback to answer requests, in order, with an empty 200. It
/// answers only as many as it has been allowed to.
class Http2Server {
public:
    /// `identity` is a PEM file with its certificate and key. `listener` is a listening socket.
    Http2Server(const Path& identity, int listener);

    void allowAnswers(int count) { allowed_ += count; }
    /// The connections so far stay open and fall silent, as they do when a phone changes networks.
    void loseConnections() { lost_ = connections_.load(); }

    int requests() const { return requests_; }

private:
    void acceptAll(const std::stop_token& stop, int listener);
    void serve(const std::stop_token& stop, int socket, int number);

    Owned<SSL_CTX, SSL_CTX_free> context_{SSL_CTX_new(TLS_server_method())};
    std::atomic<int> allowed_ = 0;
    std::atomic<int> requests_ = 0;
    std::atomic<int> connections_ = 0;
    std::atomic<int> lost_ = 0;
    std::jthread thread_;
};

} // namespace tarnwick::test
