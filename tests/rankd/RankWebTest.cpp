// The standings pages of the real lanebound-rankd: escaped nicknames, the no-script policy, 404
// pages for unknown weeks and players, the JSON rows with the list pull's bounds, and nothing
// internal on show.
#include "rankd/RankListener.h"
#include "rankd/RankWeb.h"

#include "support/RankServer.h"

#include "engine/core/Calendar.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <vector>

namespace {

using testing_support::RankServer;

TEST(RankWebTest, EscapesEveryMarkupCharacter) {
    EXPECT_EQ(rankd::RankWeb::Escape(R"(<b a="1" c='2'>&</b>)"), "&lt;b a=&quot;1&quot; c=&#39;2&#39;&gt;&amp;&lt;/b&gt;");
}

TEST(RankWebTest, PagesShowPlayersAsTextAndNothingInternal) {
    RankServer server;
    ASSERT_NE(server.Port(), 0) << server.Log();
    httplib::Client client("127.0.0.1", server.Port());
    const std::string week = engine::Calendar::WeekTag(std::time(nullptr));
    const std::pair<const char*, const char*> players[] = {{"<b>bold</b>", "300"}, {"\"><i>x</i>", "200"}};
    int n = 0;
    for (const auto& [nick, score] : players) {
        const std::string uid = "secret-device-" + std::to_string(n++);
        const nlohmann::json info = {{"nick", nick}, {"c", "DE"}, {"g", 2}};
        client.Post("/UpdateUserInfo", httplib::Params{{"uid", uid}, {"appid", "lanebound"}, {"info", info.dump()}});
        client.Post("/PushScore", httplib::Params{{"uid", uid}, {"appid", "lanebound"}, {"tag", "Highscore"}, {"score", score},
                                                  {"week", week}});
    }
    httplib::Result page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Security-Policy"), rankd::RankWeb::CONTENT_SECURITY_POLICY);
    EXPECT_NE(page->body.find("&lt;b&gt;bold&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(page->body.find("&quot;&gt;&lt;i&gt;x&lt;/i&gt;"), std::string::npos);
    EXPECT_EQ(page->body.find("<b>"), std::string::npos);
    EXPECT_EQ(page->body.find("<i>"), std::string::npos);
    EXPECT_EQ(page->body.find("secret-device"), std::string::npos) << "no device ids";
    EXPECT_EQ(page->body.find("lanebound\""), std::string::npos) << "no application id";
    EXPECT_LT(page->body.find("&lt;b&gt;bold"), page->body.find("&quot;&gt;&lt;i&gt;")) << "rank order";
    EXPECT_NE(page->body.find(" left</p>"), std::string::npos) << "the time left in the week";
    EXPECT_NE(page->body.find("href=\"/week/" + week + "\""), std::string::npos);

    EXPECT_EQ(client.Get(("/week/" + week).c_str())->status, 200);
    httplib::Result player = client.Get("/player/%3Cb%3Ebold%3C%2Fb%3E");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->status, 200);
    EXPECT_NE(player->body.find("300"), std::string::npos);
    for (const char* missing : {"/week/201801", "/week/x'; DROP", "/player/nobody", "/player/%00bad"}) {
        httplib::Result result = client.Get(missing);
        ASSERT_TRUE(result) << missing;
        EXPECT_EQ(result->status, 404) << missing;
        EXPECT_NE(result->body.find("Not found"), std::string::npos) << missing;
    }

    auto rows = nlohmann::json::parse(client.Get(("/api/week/" + week + "?start=0&end=0").c_str())->body);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["nick"], "<b>bold</b>") << "JSON carries the text as it is";
    EXPECT_EQ(rows[0]["gold"], 2);
    EXPECT_FALSE(rows[0].contains("uid"));
    EXPECT_EQ(client.Get(("/api/week/" + week + "?start=0&end=500").c_str())->status, 400);
    EXPECT_EQ(client.Get("/api/week/nope")->status, 404);
}

// A flood of browsers connects faster than the accepting thread takes them in: the listening
// socket's queue must hold them all, or the kernel drops handshakes and the browsers wait out their
// read time (a few in every ten thousand page views under load). Nobody accepts here, so the
// handshakes that complete are exactly the ones the queue holds.
TEST(RankWebTest, TheListenQueueHoldsAFloodOfBrowsers) {
    httplib::Server pages;
    const int port = rankd::RankListener::Bind(pages, "127.0.0.1", 0);
    ASSERT_GT(port, 0);
    constexpr int BROWSERS = 100;
    std::vector<pollfd> sockets;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < BROWSERS; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(fd, 0);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        sockets.push_back({fd, POLLOUT, 0});
    }
    int connected = 0;
    for (int round = 0; round < 20 && connected < BROWSERS; ++round) {
        ::poll(sockets.data(), sockets.size(), 25);
        connected = 0;
        for (pollfd& p : sockets) connected += (p.revents & POLLOUT) != 0;
    }
    for (const pollfd& p : sockets) ::close(p.fd);
    EXPECT_EQ(connected, BROWSERS);
}

} // namespace
