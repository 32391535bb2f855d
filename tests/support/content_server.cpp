/*
 * Runs an httplib server on a thread of its own and answers from replies that the test has stored
 * by path. The constructor binds a port, starts the thread and waits until the server runs, so
 * requests can follow at once. `answer` runs on the server's worker threads while the test calls
 * the other methods, so a mutex guards the replies and the records of requests.
 */
#include "support/content_server.h"

#include <utility>

namespace tarnwick::test {

using namespace std::chrono_literals;
using httplib::Response;

namespace {

/// The library's own listens with a backlog of 5, fewer than the client's connections.
template <class Server>
class RoomyServer : public Server {
public:
    using Server::Server;

    int bindToLoopback() {
        // The system picks a free port. The socket listens already, and the second call on it only
        // raises the backlog.
        const int port = this->bind_to_any_port("127.0.0.1");
        ::listen(this->svr_sock_, SOMAXCONN);
        return port;
    }
};

} // namespace

ContentServer::ContentServer(const Path& identity) {
    // Generic because `bindToLoopback` belongs to the concrete type, while `server_` holds the
    // base class. The port is bound before the pointer is moved away.
    const auto adopt = [this](auto server, const char* scheme) {
        // The default would let two tests that run side by side share a port.
        server->set_socket_options([](socket_t) {});
        server->set_tcp_nodelay(true);
        base_ = fmt::format("{}://127.0.0.1:{}/", scheme, server->bindToLoopback());
        server_ = std::move(server);
    };
    if (identity.empty()) {
        adopt(std::make_unique<RoomyServer<httplib::Server>>(), "http");
    } else {
        adopt(std::make_unique<RoomyServer<httplib::SSLServer>>(identity.c_str(), identity.c_str()),
              "https");
    }
    // A connection occupies a worker for as long as it stays open, so idle and stalled ones need
    // threads to spare.
    server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
    // High limits leave it to the client to close connections, so that `connections` reflects how
    // well it reuses them.
    server_->set_keep_alive_max_count(100'000);
    server_->set_keep_alive_timeout(60);
    server_->Get(".*", std::bind_front(&ContentServer::answer, this));
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    if (!eventually([this] { return server_->is_running(); })) {
        throw std::runtime_error("the content server does not start");
    }
}

ContentServer::~ContentServer() {
    // Set first, because a stalled reply waits for this flag and its worker would otherwise hold
    // up the join.
    stopping_ = true;
    server_->stop();
    thread_.join();
}

void ContentServer::serve(const std::string& path, Reply reply) {
    const std::scoped_lock lock(mutex_);
    lasting_[path] = std::move(reply);
}

void ContentServer::serveOnce(const std::string& path, Reply reply) {
    const std::scoped_lock lock(mutex_);
    once_[path].push_back(std::move(reply));
}

ContentServer::Reply ContentServer::body(std::string contents) {
    return [contents = std::move(contents)](Response& response) { response.body = contents; };
}

ContentServer::Reply ContentServer::status(int code) {
    return [code](Response& response) { response.status = code; };
}

ContentServer::Reply ContentServer::redirect(std::string url) {
    return [url = std::move(url)](Response& response) { response.set_redirect(url); };
}

ContentServer::Reply ContentServer::cutShort() {
    return [](Response& response) {
        response.set_content_provider(100, "text/plain", [](auto, auto, httplib::DataSink& sink) {
            sink.write("torn", 4);
            // Returning false ends the reply with 4 of the 100 announced bytes sent.
            return false;
        });
    };
}

// The reply refers to this server, so it must not be used after it. The wait ends when the server
// stops, or after the minute that `eventually` allows.
ContentServer::Reply ContentServer::stall() const {
    return [this](Response& response) {
        response.set_content_provider(100, "text/plain", [this](auto, auto, auto& sink) {
            sink.write("torn", 4);
            std::ignore = eventually([this] { return stopping_.load(); });
            return false;
        });
    };
}

std::multiset<std::string> ContentServer::takeRequests() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(requests_, {});
}

std::size_t ContentServer::connections() {
    const std::scoped_lock lock(mutex_);
    // Counts distinct client ports since the start: a connection that serves several requests
    // counts once.
    return clientPorts_.size();
}

void ContentServer::answer(const httplib::Request& request, Response& response) {
    const std::string path = request.path.substr(1);
    std::unique_lock lock(mutex_);
    requests_.insert(path);
    clientPorts_.insert(request.remote_port);
    Reply reply = lasting_.contains(path) ? lasting_[path] : status(404);
    // A single reply goes ahead of the lasting one and is used up, so the next request gets the
    // one after it.
    if (auto& once = once_[path]; !once.empty()) {
        reply = once.front();
        once.pop_front();
    }
    // The reply is a copy and runs unlocked, since a stalled one would otherwise block other
    // requests and the test's own calls.
    lock.unlock();
    reply(response);
}

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    // The condition is tried before any sleep, so one that holds already costs no wait.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

} // namespace tarnwick::test
