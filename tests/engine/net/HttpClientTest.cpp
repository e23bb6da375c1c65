/*
 * Drives the HTTP client on real engine frames against a small server on the loopback address. The
 * server answers on threads of its own, and the client hands each result to its callback while a
 * frame runs. Tests therefore either step frames until the callback has written its result, or
 * wait on the ready count without stepping, to show that nothing is delivered early. Timeouts are
 * measured in real time, so the waits include real pauses.
 */
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkStatus.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using engine::HttpClient;
using engine::HttpResponse;
using namespace std::chrono_literals;

namespace {

// A loopback server on an ephemeral port. "/slow" holds its answer until the test ends.
class LoopbackServer {
public:
    LoopbackServer() {
        _server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hi " + req.get_param_value("who"), "text/plain");
        });
        _server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            // Echoes the content type, the raw body and one decoded field, so a single string
            // shows both what was sent and how a server reads it.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body + "|" + req.get_param_value("nick"),
                            "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nothing here", "text/plain");
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(_mutex);
            // The predicate guards against spurious wake-ups, and the limit of 10 seconds ends the
            // wait even if the release never comes.
            _released.wait_for(lock, 10s, [this] { return _release; });
            res.set_content("late", "text/plain");
        });
        // Binding comes before the thread starts, so the port number is known by the time a test
        // asks for a URL.
        _port = _server.bind_to_any_port("127.0.0.1");
        // The loop after this line waits until the server runs; without it a test's first request,
        // or an early stop(), could get ahead of the listening thread.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        {
            // The flag is set under the lock, so a handler can't test it, miss the notification
            // and then sleep on. The release has to come before join(), which would otherwise wait
            // for a handler still holding "/slow".
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
};

// A loopback port nobody listens on: bound once to learn a free number, then closed.
int DeadPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialised, so the port is 0, which asks the system to choose a free one; getsockname
    // then fills in the number it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class HttpClientTest : public testing_support::EngineFixture {
protected:
    HttpClient& http() { return world().Get<HttpClient>(); }

    // Steps frames (with real pauses, as transfers take real time) until the result arrives.
    std::optional<HttpResponse> FramesUntilAnswered(const std::optional<HttpResponse>& result, std::chrono::seconds limit = 5s) {
        // The result is taken by reference, so the loop sees the value that the callback writes
        // during Frames. If the limit passes first, an empty optional comes back, and callers
        // assert on that.
        auto end = std::chrono::steady_clock::now() + limit;
        while (!result && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(2ms);
        }
        return result;
    }
    // Waits without polling until a result is ready to hand over.
    bool WaitUntilReady(std::chrono::seconds limit = 5s) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (http().ReadyCount() == 0 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(2ms);
        return http().ReadyCount() > 0;
    }

    // As a member of the derived class it is destroyed before the base fixture: the server stops
    // and "/slow" is released while the engine still exists.
    LoopbackServer server;
};

} // namespace

TEST_F(HttpClientTest, GetIsDeliveredOnTheFrameThreadOnlyWhenPolled) {
    std::optional<HttpResponse> result;
    std::thread::id calledOn;
    http().Get(server.Url("/hello?who=runner"), [&](const HttpResponse& r) {
        result = r;
        calledOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(WaitUntilReady());
    // The answer has arrived but no frame has run since the request, so the callback must not have
    // been called.
    EXPECT_FALSE(result);
    Frames(1);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Ok()) << result->error;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "hi runner");
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(http().PendingCount(), 0u);
}

TEST_F(HttpClientTest, FormPostSendsFieldsEncodedAndInOrder) {
    std::optional<HttpResponse> result;
    http().PostForm(server.Url("/form"), {{"uid", "42"}, {"nick", "Zoë & co=1"}, {"appid", ""}},
                    [&](const HttpResponse& r) { result = r; });
    ASSERT_TRUE(FramesUntilAnswered(result));
    EXPECT_TRUE(result->Ok()) << result->error;
    // The ë is two bytes in UTF-8, hence %C3%AB; the space becomes +, & becomes %26 and = becomes
    // %3D. An empty value is still sent, as "appid=".
    EXPECT_EQ(result->body, "application/x-www-form-urlencoded|uid=42&nick=Zo%C3%AB+%26+co%3D1&appid=|Zoë & co=1");
}

TEST_F(HttpClientTest, FailuresArriveAsErrors) {
    // Status 0 means that no HTTP answer was received; a 404 keeps its status and counts as an
    // error as well. The last URL names a path that exists, but its line break would start a new
    // header line, so the request has to fail.
    struct Case {
        std::string url;
        int status;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(DeadPort()) + "/", 0},
        {server.Url("/missing"), 404},
        {"", 0},
        {"ftp://127.0.0.1/file", 0},
        {server.Url("/hello?who=a\r\nX-Injected: 1"), 0},
    };
    for (const Case& c : cases) {
        std::optional<HttpResponse> result;
        http().Get(c.url, [&](const HttpResponse& r) { result = r; });
        // Even a URL that can be rejected at once does not call back from inside Get; the failure
        // waits for a frame like any other result.
        EXPECT_FALSE(result) << c.url;
        ASSERT_TRUE(FramesUntilAnswered(result)) << c.url;
        EXPECT_FALSE(result->Ok()) << c.url;
        EXPECT_FALSE(result->error.empty()) << c.url;
        EXPECT_EQ(result->status, c.status) << c.url;
    }
}

TEST_F(HttpClientTest, UnreachableNetworkFailsWithoutTrying) {
    // The server is up and would answer, so the error can come only from the reachability setting.
    world().Get<engine::NetworkStatus>().SetReachability(engine::NetworkReachability::NotReachable);
    std::optional<HttpResponse> result;
    http().Get(server.Url("/hello"), [&](const HttpResponse& r) { result = r; });
    ASSERT_TRUE(FramesUntilAnswered(result));
    EXPECT_EQ(result->error, "network not reachable");
}

TEST_F(HttpClientTest, SlowAnswerTimesOutInRealTime) {
    std::optional<HttpResponse> result;
    auto start = std::chrono::steady_clock::now();
    // The handler holds its answer far longer than 0.3 seconds, so the client's own limit has to
    // end the request.
    http().Get(server.Url("/slow"), [&](const HttpResponse& r) { result = r; }, {.timeoutSeconds = 0.3f});
    ASSERT_TRUE(FramesUntilAnswered(result));
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result->error, "timed out after 0.3 s");
    EXPECT_GE(waited, 300ms);
    EXPECT_LT(waited, 3s);
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    bool called = false;
    auto id = http().Get(server.Url("/hello"), [&](const HttpResponse&) { called = true; });
    EXPECT_TRUE(http().Cancel(id));
    // The first call already removed the request, so its id is no longer known.
    EXPECT_FALSE(http().Cancel(id));
    // Leaves the transfer time to finish, so that a result not properly dropped would be delivered
    // by the frames that follow.
    std::this_thread::sleep_for(50ms);
    Frames(3);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, ShutdownWithATransferInFlightDoesNotHang) {
    bool called = false;
    // The request's own limit of 0.5 seconds bounds the shutdown: the server holds "/slow" until
    // the fixture is destroyed, which is after this test body.
    http().Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; }, {.timeoutSeconds = 0.5f});
    // Gives the transfer time to get under way before the engine is destroyed.
    std::this_thread::sleep_for(50ms);
    auto start = std::chrono::steady_clock::now();
    engineInstance.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(called);
}
