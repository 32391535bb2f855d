#pragma once

#include "base/disk.h"

#include <httplib.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

namespace tarnwick::test {

/// A real HTTP server on loopback that answers as it is told to. Paths have no leading "/".
class ContentServer {
public:
    using Reply = std::function<void(httplib::Response&)>;

    /// Speaks https if it is given a PEM file with its certificate and key.
    explicit ContentServer(const Path& identity = {});
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;
    ~ContentServer();

    std::string url(const std::string& path = "") const { return base_ + path; }

    /// From now on. A path that has no reply is answered with 404.
    void serve(const std::string& path, Reply reply);
    /// For one request, ahead of the lasting reply. Several are used in the order given.
    void serveOnce(const std::string& path, Reply reply);

    static Reply body(std::string contents);
    static Reply status(int code);
    static Reply redirect(std::string url);
    /// Announces more than it sends, and hangs up.
    static Reply cutShort();
    /// Sends a part of the body, and then nothing for as long as the server lives.
    Reply stall() const;

    /// The paths that have been asked for since the last call.
    std::multiset<std::string> takeRequests();
    std::size_t connections();

private:
    void answer(const httplib::Request& request, httplib::Response& response);

    std::unique_ptr<httplib::Server> server_;
    std::string base_;
    std::atomic<bool> stopping_ = false;
    std::mutex mutex_;
    std::map<std::string, Reply> lasting_;
    std::map<std::string, std::deque<Reply>> once_;
    std::multiset<std::string> requests_;
    std::set<int> clientPorts_;
    std::thread thread_;
};

/// Polls until `condition` holds; false if it does not within a minute.
[[nodiscard]] bool eventually(const std::function<bool()>& condition);

} // namespace tarnwick::test
