/*
 * A small HTTP/2 server over TLS that answers each request with an empty success, but only as fast
 * as the test allows. One thread accepts connections and starts another for each, which queues the
 * stream numbers of its requests and answers them in order. The connections share the count of
 * answers allowed, the count of requests, and the number up to which connections are treated as
 * lost. Loops wait only briefly at a time, so they soon notice a stop or a new allowance.
 */
#include "http2_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <vector>

namespace tarnwick::test {
namespace {

using namespace std::string_literals;

// A frame begins with three bytes of length, its type, its flags and four bytes of stream number.
constexpr std::size_t prefaceSize = 24;
constexpr std::size_t frameHeadSize = 9;
constexpr char headersType = 1;
// The s suffix keeps the zero bytes, at which a plain C string would end.
const std::string settings = "\0\0\0\4\0\0\0\0\0"s;
const std::string settingsAcknowledged = "\0\0\0\4\1\0\0\0\0"s;

// Takes the four bytes of the stream number as they were received. The frame also ends the stream,
// so no body follows.
std::string emptyAnswerOn(const std::string& stream) {
    return "\0\0\1\1\5"s + stream + "\x88";
}

// Picks HTTP/2 without looking at what the client offers. The name must outlive the call, which a
// literal does.
int chooseHttp2(SSL*, const unsigned char** name, unsigned char* size, const unsigned char*,
                unsigned, void*) {
    *name = reinterpret_cast<const unsigned char*>("h2");
    *size = 2;
    return SSL_TLSEXT_ERR_OK;
}

bool becomesReadable(int socket) {
    pollfd wanted{socket, POLLIN};
    return poll(&wanted, 1, 2) > 0;
}

/// Empty once the client has hung up.
std::string receive(SSL* tls, std::size_t size) {
    // One read may bring only part of the bytes, so it repeats until the size is reached. A size
    // of zero also gives an empty string, which here does not mean a hang-up.
    std::string bytes(size, 0);
    for (std::size_t done = 0, more = 0; done < size; done += more) {
        if (SSL_read_ex(tls, &bytes[done], size - done, &more) != 1) {
            return {};
        }
    }
    return bytes;
}

void send(SSL* tls, const std::string& bytes) {
    SSL_write(tls, bytes.data(), int(bytes.size()));
}

} // namespace

Http2Server::Http2Server(const Path& identity, int listener) {
    SSL_CTX_use_certificate_chain_file(context_.get(), identity.c_str());
    SSL_CTX_use_PrivateKey_file(context_.get(), identity.c_str(), SSL_FILETYPE_PEM);
    SSL_CTX_set_alpn_select_cb(context_.get(), chooseHttp2, nullptr);
    // Started last, since the thread uses the context set up above.
    thread_ = std::jthread(std::bind_front(&Http2Server::acceptAll, this), listener);
}

void Http2Server::acceptAll(const std::stop_token& stop, int listener) {
    std::vector<std::jthread> threads;
    while (!stop.stop_requested()) {
        if (becomesReadable(listener)) {
            // Each connection gets this thread's own stop token, so one request ends them all, and
            // the vector joins them on the way out.
            threads.emplace_back(&Http2Server::serve, this, stop,
                                 accept(listener, nullptr, nullptr), ++connections_);
        }
    }
}

void Http2Server::serve(const std::stop_token& stop, int socket, int number) {
    const Owned<SSL, SSL_free> tls(SSL_new(context_.get()));
    SSL_set_fd(tls.get(), socket);
    SSL_accept(tls.get());
    receive(tls.get(), prefaceSize);
    send(tls.get(), settings + settingsAcknowledged);

    std::deque<std::string> streams;
    while (!stop.stop_requested()) {
        // A lost connection still reads and counts requests but never answers. If lost_ is 1,
        // connection 1 falls silent and connection 2 is served.
        if (!streams.empty() && allowed_ > 0 && number > lost_) {
            --allowed_;
            send(tls.get(), emptyAnswerOn(streams.front()));
            streams.pop_front();
        } else if (SSL_pending(tls.get()) > 0 || becomesReadable(socket)) {
            // Bytes that TLS has already decrypted do not show up in a poll of the socket, hence
            // the check for pending ones before it.
            const std::string head = receive(tls.get(), frameHeadSize);
            if (head.empty()) {
                break;
            }
            // The payload is read only to reach the next frame. Length bytes 1 and 4 give 260;
            // without the casts, a byte above 127 could count as negative.
            receive(tls.get(), std::uint8_t(head[1]) << 8 | std::uint8_t(head[2]));
            if (head[3] == headersType) {
                streams.push_back(head.substr(5));
                ++requests_;
            }
        }
    }
    close(socket);
}

} // namespace tarnwick::test
