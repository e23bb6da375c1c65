// The real lanebound-rankd process on loopback: the answers the game's client parses, and the
// refusals of what a hostile client sends, each answered, logged, and survived.
#include "RankTestStores.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

using rankd_test::StoreDb;
using rankd_test::StoreKind;
using testing_support::RankServer;

const std::string REGISTRATION = R"({"c":"NOTSET", "w":"201833", "g":0, "s":0, "b":0, "nick":"Ann"})";

httplib::Result Post(const RankServer& server, const std::string& path, const httplib::Params& form) {
    httplib::Client client("127.0.0.1", server.Port());
    return client.Post(path.c_str(), form);
}

class RankServerTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { RANKD_SKIP_WITHOUT(_db.Db()); }
    StoreDb _db{GetParam()};
};

TEST_P(RankServerTest, AnswersEveryCommandInTheClientsForms) {
    RankServer server({}, _db.Db());
    ASSERT_NE(server.Port(), 0) << server.Log();
    EXPECT_EQ(Post(server, "/GetUserName", {{"uuid", "dev1"}, {"appid", "lanebound"}})->body,
              R"({"msg":"unknown player","status":0})");
    EXPECT_EQ(Post(server, "/UpdateUserInfo", {{"uid", "dev1"}, {"appid", "lanebound"}, {"info", REGISTRATION}})->body,
              R"({"status":1})");
    EXPECT_EQ(Post(server, "/GetUserName", {{"uuid", "dev1"}, {"appid", "lanebound"}})->body, "Ann");
    EXPECT_EQ(Post(server, "/UpdateUserName", {{"uuid", "dev1"}, {"appid", "lanebound"}, {"nick", "Annie"}})->body,
              R"({"status":1})");
    for (const char* score : {"900", "400"}) {
        EXPECT_EQ(Post(server, "/PushScore",
                       {{"uid", "dev1"}, {"appid", "lanebound"}, {"tag", "Highscore"}, {"score", score}, {"week", "201833"}})
                      ->body,
                  R"({"status":1})");
    }
    Post(server, "/Register", {{"uid", "dev2"}, {"appid", "lanebound"}, {"info", R"({"nick":"Bo","c":"FR"})"}});
    Post(server, "/PushScore", {{"uid", "dev2"}, {"appid", "lanebound"}, {"tag", "Highscore"}, {"score", "1000"}, {"week", "201833"}});

    auto list = nlohmann::json::parse(Post(server, "/PullList", {{"uid", "dev1"}, {"appid", "lanebound"}, {"tag", "Highscore"},
                                                                 {"start", "0"}, {"end", "19"}, {"week", "201833"}})
                                          ->body);
    ASSERT_EQ(list.size(), 3u) << "own row first, then the two ranked rows";
    EXPECT_EQ(list[0]["r"], 2);
    EXPECT_EQ(list[0]["s"], 900);
    EXPECT_EQ(nlohmann::json::parse(list[0]["i"].get<std::string>())["nick"], "Annie");
    EXPECT_EQ(list[1]["r"], 1);
    EXPECT_EQ(nlohmann::json::parse(list[1]["i"].get<std::string>())["c"], "FR");
    EXPECT_EQ(list[2]["s"], 900);

    EXPECT_EQ(Post(server, "/GetListCount", {{"appid", "lanebound"}, {"tag", "Highscore"}, {"week", "201833"}})->body, "2");
    const auto time = std::stoll(Post(server, "/GetServerTime", {{"uuid", "dev1"}, {"appid", "lanebound"}})->body);
    EXPECT_NEAR(static_cast<double>(time), static_cast<double>(std::time(nullptr)), 5.0);
    httplib::Client client("127.0.0.1", server.Port());
    EXPECT_EQ(client.Get("/country/")->body, R"({"countryCode":"ZZ"})");
}

TEST_P(RankServerTest, RefusesWhatAHostileClientSends) {
    RankServer server({"--score-ceiling", "100000", "--max-body", "2048"}, _db.Db());
    ASSERT_NE(server.Port(), 0) << server.Log();
    Post(server, "/UpdateUserInfo", {{"uid", "dev1"}, {"appid", "lanebound"}, {"info", REGISTRATION}});
    const httplib::Params push{{"uid", "dev1"}, {"appid", "lanebound"}, {"tag", "Highscore"}, {"week", "201833"}};
    auto with = [](httplib::Params params, const std::string& key, const std::string& value) {
        params.erase(key);
        params.emplace(key, value);
        return params;
    };
    struct Case {
        std::string path;
        httplib::Params form;
        int status;
        std::string msg;
    };
    const Case cases[] = {
        {"/PushScore", with(with(push, "appid", "other"), "score", "5"), 403, "unknown application id"},
        {"/PushScore", with(push, "score", "-5"), 400, "score is not a whole number from 0 to 100000"},
        {"/PushScore", with(push, "score", "100001"), 400, "score is not a whole number from 0 to 100000"},
        {"/PushScore", with(push, "score", "12abc"), 400, "score is not a whole number from 0 to 100000"},
        {"/PushScore", with(with(push, "uid", "stranger"), "score", "5"), 403, "unknown player: register first"},
        {"/PushScore", with(with(push, "tag", "High score"), "score", "5"), 400, "missing or malformed tag"},
        {"/UpdateUserName", {{"uuid", "dev1"}, {"appid", "lanebound"}, {"nick", "ThirteenChars"}}, 400,
         "nickname is longer than 12 characters"},
        {"/UpdateUserName", {{"uuid", "dev1"}, {"appid", "lanebound"}, {"nick", "new\nline"}}, 400,
         "nickname contains control characters"},
        {"/UpdateUserInfo", {{"uid", "dev1"}, {"appid", "lanebound"}, {"info", "{broken"}}, 400,
         "user info is not a JSON object"},
        {"/PullList", with(with(with(push, "start", "0"), "end", "500"), "score", ""), 400,
         "start and end must name at most 100 rows"},
        {"/PushScore", with(with(push, "uid", std::string(3000, 'x')), "score", "5"), 413, "request body too large"},
        {"/NoSuchCommand", push, 404, "no such command"},
    };
    for (const Case& c : cases) {
        httplib::Result result = Post(server, c.path, c.form);
        ASSERT_TRUE(result) << c.path << " " << c.msg;
        EXPECT_EQ(result->status, c.status) << c.msg;
        EXPECT_EQ(nlohmann::json::parse(result->body, nullptr, false).value("msg", ""), c.msg) << c.path;
        EXPECT_NE(server.Log().find(c.msg), std::string::npos) << "a log line for: " << c.msg;
    }
    // Nothing refused reached the list, and the server still serves.
    auto list = nlohmann::json::parse(
        Post(server, "/PullList", with(with(with(push, "start", "0"), "end", "19"), "score", ""))->body);
    EXPECT_EQ(list.size(), 1u) << list.dump();
}

TEST_P(RankServerTest, LimitsRequestsPerDevice) {
    RankServer server({"--rate-limit", "5"}, _db.Db());
    ASSERT_NE(server.Port(), 0) << server.Log();
    const httplib::Params ask{{"uuid", "busy"}, {"appid", "lanebound"}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Post(server, "/GetServerTime", ask)->status, 200);
    httplib::Result refused = Post(server, "/GetServerTime", ask);
    EXPECT_EQ(refused->status, 429);
    EXPECT_NE(refused->body.find("too many requests"), std::string::npos);
    EXPECT_EQ(Post(server, "/GetServerTime", {{"uuid", "calm"}, {"appid", "lanebound"}})->status, 200)
        << "other devices are not limited";
}

// Two servers on one database serve one list: what one stored the other ranks.
TEST_P(RankServerTest, ServersSharingADatabaseServeOneList) {
    RankServer first({}, _db.Db());
    RankServer second({}, _db.Db());
    ASSERT_NE(first.Port(), 0) << first.Log();
    ASSERT_NE(second.Port(), 0) << second.Log();
    Post(first, "/UpdateUserInfo", {{"uid", "dev1"}, {"appid", "lanebound"}, {"info", REGISTRATION}});
    Post(second, "/PushScore", {{"uid", "dev1"}, {"appid", "lanebound"}, {"tag", "Highscore"}, {"score", "77"}, {"week", "1"}});
    auto list = nlohmann::json::parse(Post(first, "/PullList", {{"uid", "dev1"}, {"appid", "lanebound"}, {"tag", "Highscore"},
                                                                {"start", "0"}, {"end", "9"}, {"week", "1"}})
                                          ->body);
    EXPECT_EQ(list[0]["s"], 77);
}

INSTANTIATE_TEST_SUITE_P(Stores, RankServerTest, testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         rankd_test::KindName);

} // namespace
