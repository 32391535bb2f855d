#pragma once

// Private to services/.

#include "services/inflater.h"
#include "services/transport.h"

#include <curl/curl.h>

#include <array>
#include <optional>

namespace tarnwick::services {

/// One request in libcurl's hands, streaming its body to its file. Network thread only.
class HttpTransfer {
public:
    HttpTransfer(Request request, const Path& trustedCertificates);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer() = default;

    CURL* handle() const { return handle_.get(); }
    const Request& request() const { return request_; }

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
    /// Why one of our callbacks stopped the transfer.
    Status verdict_;
    bool wasSecure_ = false;
    bool headersEnded_ = false;
};

} // namespace tarnwick::services
