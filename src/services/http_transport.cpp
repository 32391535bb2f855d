#include "services/http_transport.h"

#include "services/http_transfer.h"

#include <deque>
#include <map>
#include <thread>

namespace tarnwick::services {
namespace {

using Clock = HttpTransfer::Clock;

/// How soon a cancelled or stalled transfer is noticed when nothing else happens.
constexpr int busyPollMilliseconds = 100;
constexpr int idlePollMilliseconds = 60'000;

struct CurlLibrary {
    CurlLibrary() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;
    ~CurlLibrary() { curl_global_cleanup(); }
};

} // namespace

class HttpTransport::NetworkThread {
public:
    /// Called on the network thread, once for every request, the cancelled ones too.
    using Finished = std::function<void(const Request&, Status)>;

    NetworkThread(Path trustedCertificates, Finished finished)
        : trustedCertificates_(std::move(trustedCertificates)), finished_(std::move(finished)) {
        curl_multi_setopt(multi_.get(), CURLMOPT_MAXCONNECTS, long(mostConnections));
        curl_multi_setopt(multi_.get(), CURLMOPT_MAX_TOTAL_CONNECTIONS, long(mostConnections));
        thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
    }

    void submit(Request request) {
        const std::scoped_lock lock(mutex_);
        waiting_.push_back(std::move(request));
        // With others waiting, the thread is awake already or has no room to spare.
        if (waiting_.size() == 1) {
            curl_multi_wakeup(multi_.get());
        }
    }

private:
    void run(const std::stop_token& stop) {
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi_.get()); });
        while (!stop.stop_requested()) {
            // Taken first, so that a pause of this process is not taken for the server's silence.
            const auto now = Clock::now();
            int running = 0;
            curl_multi_perform(multi_.get(), &running);
            finishCompleted();
            abandonIf("cancelled", [](const HttpTransfer& transfer) {
                return transfer.request().cancelled.stop_requested();
            });
            abandonStalled(now);
            startWaiting();
            curl_multi_poll(multi_.get(), nullptr, 0,
                            active_.empty() ? idlePollMilliseconds : busyPollMilliseconds, nullptr);
        }
        abandonIf("cancelled", [](const HttpTransfer&) { return true; });
    }

    // The waiting list is ours and not libcurl's, whose time-outs run while a transfer waits.
    void startWaiting() {
        while (active_.size() < (isMultiplexed_ ? mostMultiplexed : mostConnections)) {
            auto request = nextWaiting();
            if (!request) {
                return;
            }
            if (request->cancelled.stop_requested()) {
                finished_(*request, fail("cancelled"));
                continue;
            }
            auto transfer =
                std::make_unique<HttpTransfer>(std::move(*request), trustedCertificates_);
            CURL* handle = transfer->handle();
            active_[handle] = std::move(transfer);
            if (curl_multi_add_handle(multi_.get(), handle) != CURLM_OK) {
                finish(handle, CURLE_FAILED_INIT);
            }
        }
    }

    std::optional<Request> nextWaiting() {
        const std::scoped_lock lock(mutex_);
        if (waiting_.empty()) {
            return std::nullopt;
        }
        Request request = std::move(waiting_.front());
        waiting_.pop_front();
        return request;
    }

    void finishCompleted() {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
            finish(message->easy_handle, message->data.result);
        }
    }

    // Requests that share connections wait for one another, so bytes for one excuse them all.
    // libcurl's own limit on silence would fail those that the server takes last.
    void abandonStalled(Clock::time_point now) {
        for (const auto& [handle, transfer] : active_) {
            lastHeard_ = std::max(lastHeard_, transfer->lastHeard());
        }
        const bool shares = isMultiplexed_ || active_.size() > mostConnections;
        abandonIf("the server is too slow: it has fallen silent",
                  [&](const HttpTransfer& transfer) {
                      return transfer.hasStalled(now, shares ? lastHeard_ : Clock::time_point());
                  });
    }

    void abandonIf(const char* why, const std::function<bool(const HttpTransfer&)>& condition) {
        for (auto next = active_.begin(); next != active_.end();) {
            const auto& [handle, transfer] = *next++;
            if (condition(*transfer)) {
                transfer->giveUp({why});
                finish(handle, CURLE_ABORTED_BY_CALLBACK);
            }
        }
    }

    void finish(CURL* handle, CURLcode code) {
        curl_multi_remove_handle(multi_.get(), handle);
        const auto transfer = std::move(active_.extract(handle).mapped());
        isMultiplexed_ = transfer->wasMultiplexed().value_or(isMultiplexed_);
        lastHeard_ = std::max(lastHeard_, transfer->lastHeard());
        finished_(transfer->request(), transfer->finish(code));
    }

    const Path trustedCertificates_;
    const Finished finished_;
    CurlLibrary library_;
    Owned<CURLM, curl_multi_cleanup> multi_{curl_multi_init()};
    std::map<CURL*, std::unique_ptr<HttpTransfer>> active_;
    /// As the last response was.
    bool isMultiplexed_ = false;
    /// By any transfer.
    Clock::time_point lastHeard_;
    std::mutex mutex_;
    /// All that the two threads share.
    std::deque<Request> waiting_;
    std::jthread thread_;
};

HttpTransport::HttpTransport(engine::MainQueue& queue, Path trustedCertificates)
    : network_(std::make_unique<NetworkThread>(
          std::move(trustedCertificates), [this, &queue](const Request& request, Status status) {
              queue.post([this, file = request.file.string(), status = std::move(status)] {
                  report(file, status);
              });
          })) {}

HttpTransport::~HttpTransport() = default;

void HttpTransport::fetch(Request request, std::function<void(Status)> done) {
    request.file = request.file.lexically_normal();
    auto& turns = turns_[request.file];
    turns.push_back({request, std::move(done)});
    if (turns.size() == 1) {
        network_->submit(std::move(request));
    }
}

void HttpTransport::report(const std::string& file, const Status& status) {
    // The turn stays in its list during the call, which may well ask for the same file again.
    auto& turns = turns_.at(file);
    if (!turns.front().request.cancelled.stop_requested()) {
        turns.front().done(status);
    }
    turns.pop_front();
    if (turns.empty()) {
        turns_.erase(file);
    } else {
        network_->submit(turns.front().request);
    }
}

} // namespace tarnwick::services
