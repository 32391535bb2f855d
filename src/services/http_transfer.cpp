#include "services/http_transfer.h"

#include "services/url.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace tarnwick::services {
namespace {

constexpr long mostRedirects = 10;
/// A transfer has stalled when nothing has come for this many connection time-outs.
constexpr double timeoutsUntilStalled = 4;

} // namespace

HttpTransfer::HttpTransfer(Request request, const Path& trustedCertificates)
    : request_(std::move(request)) {
    const auto set = [this](CURLoption option, auto value) {
        curl_easy_setopt(handle(), option, value);
    };

    set(CURLOPT_URL, encodeStrayBytes(request_.url).c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, mostRedirects);
    if (!trustedCertificates.empty()) {
        set(CURLOPT_CAINFO, trustedCertificates.c_str());
    }
    set(CURLOPT_CONNECTTIMEOUT_MS, long(std::ceil(request_.connectionTimeout.count() * 1000)));
    // Or giving up would wait for a name server that does not answer.
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ERRORBUFFER, curlMessage_.data());
    set(CURLOPT_PREREQFUNCTION, beforeRequest);
    set(CURLOPT_PREREQDATA, this);
    set(CURLOPT_HEADERFUNCTION, takeHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEFUNCTION, takeBody);
    set(CURLOPT_WRITEDATA, this);
}

bool HttpTransfer::hasStalled(Clock::time_point now, Clock::time_point excusedUntil) const {
    return sent_ && now - std::max({*sent_, lastHeard_, excusedUntil}) >
                        request_.connectionTimeout * timeoutsUntilStalled;
}

std::optional<bool> HttpTransfer::wasMultiplexed() const {
    long version = 0;
    curl_easy_getinfo(handle(), CURLINFO_HTTP_VERSION, &version);
    return version != 0 ? std::optional(version >= CURL_HTTP_VERSION_2) : std::nullopt;
}

void HttpTransfer::giveUp(Failure why) {
    verdict_ = std::move(why);
    // A shared connection would outlast the transfer, and if it is dead a retry must not get it.
    curl_easy_setopt(handle(), CURLOPT_FORBID_REUSE, 1L);
}

Status HttpTransfer::finish(CURLcode code) {
    Status status = judge(code);
    if (!status && writer_) {
        writer_.reset();
        std::ignore = disk::remove(request_.file);
    }
    return status;
}

/// Called for the first request and for each redirect.
int HttpTransfer::beforeRequest(void* self, char*, char*, int, int) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    transfer.sent_ = Clock::now();
    const char* url = "";
    curl_easy_getinfo(transfer.handle(), CURLINFO_EFFECTIVE_URL, &url);
    const bool isSecure = curl_strnequal(url, "https:", 6) != 0;
    if (std::exchange(transfer.wasSecure_, isSecure) && !isSecure) {
        transfer.verdict_ = fail("redirected from https to http");
    }
    return transfer.verdict_ ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

std::size_t HttpTransfer::takeHeader(char* bytes, std::size_t, std::size_t size, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    transfer.lastHeard_ = Clock::now();
    const std::string_view line(bytes, size);
    bool& ended = transfer.headersEnded_;
    // A status line begins the headers of another response; a trailer changes nothing.
    ended = line == "\r\n" || line == "\n" || (ended && !line.starts_with("HTTP/"));
    return size;
}

std::size_t HttpTransfer::takeBody(char* bytes, std::size_t, std::size_t size, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    transfer.lastHeard_ = Clock::now();
    transfer.verdict_ = transfer.write({bytes, size});
    return transfer.verdict_ ? size : CURL_WRITEFUNC_ERROR;
}

Status HttpTransfer::write(std::string_view bytes) {
    if (Status begun = writer_ ? Status() : beginBody(); !begun) {
        return begun;
    }
    return inflater_ ? inflater_->decode(bytes, std::bind_front(&disk::Writer::write, &*writer_))
                     : writer_->write(bytes);
}

/// The file is not touched until the response is known to be the one asked for.
Status HttpTransfer::beginBody() {
    long status = 0;
    curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) {
        return fail("HTTP status {}", status);
    }
    if (Status chosen = chooseDecoding(); !chosen) {
        return chosen;
    }
    auto opened = disk::Writer::open(request_.file);
    if (!opened) {
        return opened.failure();
    }
    writer_ = std::move(*opened);
    return {};
}

/// We ask for no encoding, but an object store sends a file in the one that it was stored in.
Status HttpTransfer::chooseDecoding() {
    curl_header* header = nullptr;
    for (std::size_t i = 0;
         curl_easy_header(handle(), "Content-Encoding", i, CURLH_HEADER, -1, &header) == CURLHE_OK;
         ++i) {
        const auto is = [&](const char* name) { return curl_strequal(header->value, name) != 0; };
        // libcurl gives an empty value as the end of its line.
        const bool isEmpty = is("") || is("\r") || is("\n");
        if ((is("gzip") || is("x-gzip") || is("deflate")) && !inflater_) {
            inflater_.emplace();
        } else if (!is("identity") && !isEmpty) {
            return fail("the body cannot be decoded: its encoding is {}", header->value);
        }
    }
    return {};
}

Status HttpTransfer::judge(CURLcode code) {
    if (!verdict_) {
        return verdict_;
    }
    if (code != CURLE_OK) {
        return Failure{curlMessage_[0] != 0 ? curlMessage_.data() : curl_easy_strerror(code)};
    }
    // libcurl takes this for a response with an empty body.
    if (!headersEnded_) {
        return fail("the connection was closed within the headers");
    }
    // A body that is empty has not come by `write`.
    if (Status opened = write(""); !opened) {
        return opened;
    }
    const Status decoded = inflater_ ? inflater_->finish() : Status();
    return decoded ? writer_->close() : decoded;
}

} // namespace tarnwick::services
