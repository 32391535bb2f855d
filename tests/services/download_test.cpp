/*
 * Tests file downloads from the request to the report, against real servers on loopback. The
 * fixture joins a transport to a manager whose callback appends each state, 0 for success and 1
 * for failure, and its path to two lists. Reports arrive through a main queue, which the test's
 * own thread has to run, so a test starts its downloads, waits for a number of reports and then
 * compares states and files. Derived fixtures add a server that multiplexes and a whole client
 * driven by script.
 */
#include "services/download_manager.h"

#include "http2_server.h"
#include "services/http_transport.h"
#include "services/url.h"
#include "support/client_fixture.h"
#include "support/content_server.h"

#include <arpa/inet.h>

namespace tarnwick::services {
namespace {

using namespace std::literals;
using test::ContentServer;
using test::FileTree;
using testing::ElementsAre;
using testing::HasSubstr;

// Runs the queue on the calling thread before each look at the condition. Without that no report
// would be delivered, and the wait would end in a failed expectation.
void runUntil(engine::MainQueue& queue, const std::function<bool()>& condition) {
    EXPECT_TRUE(test::eventually([&] {
        queue.runUntil(engine::Clock::now());
        return condition();
    }));
}

// Relies on the gzip command, which replaces the file a with a.gz.
std::string gzipOf(std::string_view contents) {
    const test::ScratchFolder folder;
    EXPECT_EQ(std::system(fmt::format("gzip '{}'", folder.write("a", contents).string()).c_str()),
              0);
    return folder.read("a.gz");
}

// The body is sent just as given, so the header may claim an encoding that the bytes do not have.
ContentServer::Reply encoded(const char* encoding, const std::string& body) {
    return [=](httplib::Response& response) {
        response.set_header("Content-Encoding", encoding);
        response.body = body;
    };
}

/// A port on loopback that is ours, and where nothing speaks HTTP.
class RawPort {
public:
    // The address names no port, so the system picks a free one, and getsockname reads back which.
    // Until something listens on it, connections are refused.
    RawPort() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), size), 0);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    RawPort(const RawPort&) = delete;
    RawPort& operator=(const RawPort&) = delete;
    ~RawPort() { close(socket_); }

    std::string url(const char* scheme = "http") const {
        return fmt::format("{}://127.0.0.1:{}/", scheme, port_);
    }
    // The system completes connections to a listening socket by itself, so a client gets connected
    // but never hears anything. The caller may accept on the returned socket, but the port still
    // owns and closes it.
    int listenSilently() const {
        listen(socket_, SOMAXCONN);
        return socket_;
    }
    // Takes one connection, reads once, sends the bytes and hangs up. The thread uses this object
    // and a view of the bytes, so both must outlive it. Its destructor joins, and would wait for
    // as long as no client connects.
    std::jthread answerOnce(std::string_view bytes) const {
        listenSilently();
        return std::jthread([this, bytes] {
            const int connection = accept(socket_, nullptr, nullptr);
            std::array<char, 4096> request{};
            recv(connection, request.data(), request.size(), 0);
            send(connection, bytes.data(), bytes.size(), 0);
            close(connection);
        });
    }

private:
    int socket_ = socket(AF_INET, SOCK_STREAM, 0);
    int port_;
};

class Downloads : public testing::Test {
protected:
    Downloads() { connect({}); }

    // Replaces the transport and, as the manager refers to it, the manager too. The lists are
    // kept, so a later wait must count the reports from before.
    void connect(const Path& trustedCertificates) {
        transport = std::make_unique<HttpTransport>(queue, trustedCertificates);
        manager = std::make_shared<DownloadManager>(*transport);
        manager->setDelegateCall([this](int state, const std::string& path) {
            states.push_back(state);
            paths.push_back(path);
        });
    }

    /// A PEM file with a certificate for loopback, and its key.
    Path makeIdentity() const {
        Path identity = folder / "identity.pem";
        // Certificate and key both go to standard output and so into one file. The certificate is
        // self-signed, so a client can trust it by the same file, and it names the address because
        // the URLs hold no host name.
        const std::string command = fmt::format(
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test "
            "-addext subjectAltName=IP:127.0.0.1 -keyout - -out - >'{}' 2>/dev/null",
            identity.string());
        EXPECT_EQ(std::system(command.c_str()), 0);
        return identity;
    }

    void awaitReports(std::size_t count) {
        runUntil(queue, [&] { return states.size() >= count; });
    }

    /// Expects one failure, reported with one line that names the URL and the cause.
    void expectFailure(const std::string& url, const char* cause, const Path& file = "failed") {
        // Earlier reports must go, or the wait would end at once. The one report of this failure
        // stays in the list afterwards, and callers that go on to await more must count it.
        states.clear();
        const std::string line = test::printedBy([&] {
            manager->DownloadFile(url, folder / file);
            awaitReports(1);
        });
        EXPECT_THAT(states, ElementsAre(1)) << url;
        EXPECT_THAT(line, AllOf(HasSubstr(url), HasSubstr(cause)));
        EXPECT_EQ(std::ranges::count(line, '\n'), 1) << line;
        // By default this is the target of the download, so a failure must leave no partial file
        // there.
        EXPECT_EQ(folder.read("failed"), "(missing)");
    }

    test::ScratchFolder folder;
    ContentServer server;
    std::optional<ContentServer> secureServer;
    engine::MainQueue queue;
    // Members are destroyed from the last to the first, so the manager is released before the
    // transport it refers to, and the transport before its queue and the servers.
    std::unique_ptr<HttpTransport> transport;
    std::shared_ptr<DownloadManager> manager;
    std::vector<int> states;
    std::vector<std::string> paths;
};

TEST_F(Downloads, ArriveWholeAndAreReportedUnderThePathRequested) {
    const FileTree files{{"empty", ""},
                         {"large", std::string(3'000'000, 'x')},
                         {"a b/图标.png", "odd"},
                         {"50%#1?.lua", "odder"}};
    std::vector<std::string> requested;
    for (const auto& [name, contents] : files) {
        server.serve(name, ContentServer::body(contents));
        // The doubled slash shows that the path is reported as it was given, not in a tidied form.
        requested.push_back(folder.path().string() + "//" + name);
        // Only the last name is encoded here, since its percent sign, hash and question mark would
        // otherwise have a meaning in the URL.
        manager->DownloadFile(server.url(name[0] == '5' ? encodePath(name) : name),
                              requested.back());
    }
    // The queue has not run yet, so nothing may have been reported, however quickly a download
    // finished.
    EXPECT_TRUE(states.empty());
    awaitReports(files.size());
    EXPECT_THAT(states, testing::Each(0));
    EXPECT_THAT(paths, testing::UnorderedElementsAreArray(requested));
    EXPECT_EQ(folder.files(), files);
}

TEST_F(Downloads, AreDecodedWhenTheServerEncodesThemUnasked) {
    const std::string large(3'000'000, 'x');
    server.serve("large", encoded("gzip", gzipOf(large)));
    // A gzip file may consist of several streams in a row. Decoding must go on after the first, or
    // the file would hold only "one".
    server.serve("two streams", encoded("X-GZIP", gzipOf("one") + gzipOf("two")));
    server.serve("deflate", encoded("deflate", "\x78\x9C\x4B\x04\x00\x00\x62\x00\x62"s));
    server.serve("plain", encoded("identity", "as it is"));
    server.serve("unnamed", encoded("", "as it is"));
    const FileTree files{{"large", large},
                         {"two streams", "onetwo"},
                         {"deflate", "a"},
                         {"plain", "as it is"},
                         {"unnamed", "as it is"}};
    for (const auto& [name, contents] : files) {
        manager->DownloadFile(server.url(name), folder / name);
    }
    awaitReports(files.size());
    EXPECT_THAT(states, testing::Each(0));
    // Compared as a plain truth value, so that a mismatch does not print millions of characters.
    EXPECT_TRUE(folder.files() == files);
}

TEST_F(Downloads, FailOnEveryResponseButAWhole200) {
    struct Case {
        ContentServer::Reply reply;
        const char* cause;
    };
    // Codes 204 and 206 count as success in HTTP but do not bring a whole file. The gzip body cut
    // to 20 bytes is complete as a response, so only the decoder can notice that its end is
    // missing. The first redirect leads back to itself.
    const std::vector<Case> cases{
        {ContentServer::status(404), "404"},
        {ContentServer::status(204), "204"},
        {ContentServer::status(304), "304"},
        {[](httplib::Response& response) { response.status = 206, response.body = "part"; }, "206"},
        {ContentServer::cutShort(), "96 bytes remaining"},
        {encoded("gzip", gzipOf("contents").substr(0, 20)), "breaks off"},
        {encoded("gzip", "not encoded at all"), "cannot be decoded"},
        {encoded("br", "anything"), "its encoding is br"},
        {ContentServer::redirect("/file"), "redirects"},
        {ContentServer::redirect("file:///etc/passwd"), "not supported"},
        {ContentServer::redirect("ftp://127.0.0.1/"), "not supported"},
    };
    for (const auto& [reply, cause] : cases) {
        server.serve("file", reply);
        expectFailure(server.url("file"), cause);
    }
    expectFailure("file:///etc/passwd", "not supported");

    // The order matters: the port must not listen yet for the first failure, and answerOnce makes
    // it listen for the second. That answer lacks the empty line which ends the headers.
    const RawPort port;
    expectFailure(port.url(), "Failed to connect");
    const std::jthread answer = port.answerOnce("HTTP/1.1 200 OK\r\nServer: x\r\n");
    expectFailure(port.url(), "within the headers");
}

TEST_F(Downloads, FailWhenTheFileCannotBeWritten) {
    server.serve("file", ContentServer::body("contents"));
    // A plain file stands where the download needs a folder.
    folder.write("in the way", "");
    expectFailure(server.url("file"), "in the way", "in the way/file");
    // On Linux, each write to this device fails as if the disk were full, while opening it
    // succeeds.
    create_symlink(Path("/dev/full"), folder / "full");
    expectFailure(server.url("file"), "No space left", "full");
}

TEST_F(Downloads, FailWhenTheServerFallsSilent) {
    manager->setConnectionTimeout(0.25);
    const RawPort port;
    // The connection itself succeeds, but the TLS handshake gets no answer.
    port.listenSilently();
    expectFailure(port.url("https"), "timeout");
    server.serve("file", server.stall());
    expectFailure(server.url("file"), "too slow");
}

TEST_F(Downloads, WaitForAFewConnectionsWithoutTimingOut) {
    // The last files wait two seconds for their turn.
    constexpr std::size_t count = 40 * HttpTransport::mostConnections;
    manager->setConnectionTimeout(1);
    server.serve("file", [](httplib::Response&) { std::this_thread::sleep_for(50ms); });
    for (std::size_t i = 0; i < count; ++i) {
        manager->DownloadFile(server.url("file"), folder / std::to_string(i));
    }
    awaitReports(count);
    EXPECT_EQ(states, std::vector(count, 0));
    EXPECT_LE(server.connections(), HttpTransport::mostConnections);
}

TEST_F(Downloads, ForOneFileTakeTurnsAndCancelledOnesAreNeverReported) {
    server.serve("stalls", server.stall());
    manager->DownloadFile(server.url("stalls"), folder / "file");
    // Once the file exists the download has really begun, so the cancellation hits one in progress
    // and not one still waiting.
    runUntil(queue, [&] { return exists(folder / "file"); });
    manager->cancelAll();

    std::vector<std::string> seen;
    manager->setDelegateCall([&](int, const std::string&) {
        // The pause gives the second download time to overwrite the file if it did not wait for
        // the first to be reported. The read would then yield "second" twice.
        std::this_thread::sleep_for(50ms);
        seen.push_back(folder.read("file"));
    });
    for (const char* name : {"first", "second"}) {
        server.serve(name, ContentServer::body(name));
        // The same file as above under another spelling, so turns must go by the file and not by
        // the text of its path.
        manager->DownloadFile(server.url(name), folder / "./file");
    }
    runUntil(queue, [&] { return seen.size() >= 2; });
    EXPECT_THAT(seen, ElementsAre("first", "second"));
}

TEST_F(Downloads, OverHttpsNeedATrustedCertificateAndNeverFallBackToHttp) {
    const Path identity = makeIdentity();
    secureServer.emplace(identity);
    server.serve("file", ContentServer::redirect(secureServer->url("file")));
    secureServer->serve("file", ContentServer::body("secret"));
    // The plain server redirects to the secure one, whose certificate this client has no reason to
    // trust yet.
    expectFailure(server.url("file"), "certificate");

    connect(identity);
    manager->DownloadFile(server.url("file"), folder / "file");
    // The first report is the failure above, which is still in the list.
    awaitReports(2);
    EXPECT_EQ(folder.read("file"), "secret");

    secureServer->serve("file", ContentServer::redirect(server.url("plain")));
    expectFailure(server.url("file"), "from https to http");
    // The refusal must come before the request is sent, not after the answer.
    EXPECT_FALSE(server.takeRequests().contains("plain"));
}

/// One download has shown that the server multiplexes. A second of silence is a stall.
class MultiplexedDownloads : public Downloads {
protected:
    // The first download gets the one answer allowed and leaves its report in the list, so later
    // counts start from one. The timeout is shortened only afterwards, which keeps the first
    // connection out of its reach.
    MultiplexedDownloads() {
        connect(identity);
        http2.allowAnswers(1);
        manager->DownloadFile(port.url("https"), folder / "first");
        awaitReports(1);
        manager->setConnectionTimeout(0.25);
    }

    const Path identity = makeIdentity();
    const RawPort port;
    // Needs the identity file and the listening socket, so it comes after both. It is also
    // destroyed first, which ends its use of the socket before the port closes it.
    test::Http2Server http2{identity, port.listenSilently()};
};

TEST_F(MultiplexedDownloads, GoOutManyAtOnceAndWaitForOneAnotherWithoutTimingOut) {
    constexpr int atOnce = HttpTransport::mostMultiplexed;
    constexpr int count = atOnce + 10;
    for (int i = 0; i < count; ++i) {
        manager->DownloadFile(port.url("https"), folder / std::to_string(i));
    }
    // The count includes the first download, so more than atOnce means that all the places are
    // taken.
    runUntil(queue, [&] { return http2.requests() > atOnce; });
    // The last of those hears nothing for two seconds.
    for (int answered = 0; answered < count; ++answered) {
        std::this_thread::sleep_for(40ms);
        // Each answer frees one place. After 3 answers, at most 1 + 3 + atOnce requests may have
        // arrived, the 1 being the first download. An answer every 40 ms also keeps the connection
        // from being silent for the 0.25 seconds of the timeout.
        EXPECT_LE(http2.requests(), 1 + answered + atOnce);
        http2.allowAnswers(1);
    }
    awaitReports(1 + count);
    EXPECT_EQ(states, std::vector(1 + count, 0));
}

TEST_F(MultiplexedDownloads, FailOnALostConnectionAndAreRetriedOnANewOne) {
    http2.loseConnections();
    // The lost connection cannot use this answer, so it is left for the new one that the second
    // download opens.
    http2.allowAnswers(1);
    expectFailure(port.url("https"), "too slow");

    manager->setConnectionTimeout(5);
    manager->DownloadFile(port.url("https"), folder / "again");
    awaitReports(2);
    EXPECT_THAT(states, ElementsAre(1, 0));
}

/// Ahead of the client, so that the server outlives it.
struct WithServer {
    ContentServer server;
};

class ScriptedDownloads : public WithServer, public test::ClientFixture {};

TEST_F(ScriptedDownloads, AManagerMayBeReleasedAtAnyMoment) {
    server.serve("file", ContentServer::body("contents"));
    server.serve("stalls", server.stall());
    lua.globals().set("cdn", server.url());
    // The manager drops its last references inside its own callback, with 29 of its 30 downloads
    // unreported. The collections that follow may destroy it while the callback still runs. None
    // of the others may be reported after that, so reports stays at 1. The second manager then
    // shows that an error in a callback reaches the script's handler.
    run(R"(
        local function download(manager, name, as)
            manager:DownloadFile(cdn .. name, createDownloadDir() .. '/' .. as)
        end
        reports = 0
        function onScriptError(message) trapped = message end

        local manager = PAssetsManager.new()
        manager:retain()
        manager:setDelegateCall(function()
            reports = reports + 1
            manager:release()
            manager = nil
            collectgarbage() collectgarbage() collectgarbage()

            -- This one is still outstanding when the client ends.
            local last = PAssetsManager.new()
            last:retain()
            last:setDelegateCall(function() error('in a callback', 0) end)
            download(last, 'stalls', 'stalled')
            download(last, 'file', 'last')
        end)
        for i = 1, 30 do download(manager, 'file', i) end
        collectgarbage() collectgarbage()
    )");
    runUntil(client.engine().mainQueue, [&] { return bool(lua.global("trapped")); });
    run("assert(reports == 1 and trapped == 'in a callback')");
}

} // namespace
} // namespace tarnwick::services
