#pragma once

// Private to services/.

#include "services/inflater.h"
#include "services/transport.h"

#include <curl/curl.h>

#include <array>
#include <chrono>
#include <optional>

namespace tarnwick::services {

/// One request in libcurl's hands, streaming its body to its file. Network thread only.
class HttpTransfer {
public:
    using Clock = std::chrono::steady_clock;

    HttpTransfer(Request request, const Path& trustedCertificates);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer() = default;

    CURL* handle() const { return handle_.get(); }
    const Request& request() const { return request_; }

    /// When bytes last came for it; long ago if none have.
    Clock::time_point lastHeard() const { return lastHeard_; }
    /// Whether it has been silent for too long since its request was sent, and since
    /// `excusedUntil`.
    bool hasStalled(Clock::time_point now, Clock::time_point excusedUntil) const;
    /// Whether its response came over a connection that many can share; nothing if none has come.
    std::optional<bool> wasMultiplexed() const;

    /// Makes it fail for that reason. Due before it is taken from libcurl unfinished.
    void giveUp(Failure why);
    /// Judges the transfer once libcurl is done with it. A failure leaves no partial file.
    Status finish(CURLcode code);

private:
    static int beforeRequest(void* self, char*, char*, int, int);
    static std::size_t takeHeader(char* bytes, std::size_t, std::size_t size, void* self);
    static std::size_t takeBody(char* bytes, std::size_t, std::size_t size, void* self);

    Status write(std::string_view bytes);
    Status beginBody();
    Status chooseDecoding();
    Status judge(CURLcode code);

    Request request_;
    std::array<char, CURL_ERROR_SIZE> curlMessage_{};
    Owned<CURL, curl_easy_cleanup> handle_{curl_easy_init()};
    std::optional<disk::Writer> writer_;
    /// For a body that is encoded.
    std::optional<Inflater> inflater_;
    /// Why we stopped the transfer.
    Status verdict_;
    std::optional<Clock::time_point> sent_;
    Clock::time_point lastHeard_;
    bool wasSecure_ = false;
    bool headersEnded_ = false;
};

} // namespace tarnwick::services
