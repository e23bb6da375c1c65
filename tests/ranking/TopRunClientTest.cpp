// The game's ranking client against a real lanebound-rankd on loopback, and against a server that
// misbehaves: each fault gives the designed behaviour, a log line, no crash, and the waiting
// score survives a restart of the game and reaches the server once it answers.
#include "RankingGame.h"

#include "ranking/RankScreen.h"
#include "ranking/TopRunData.h"
#include "support/RankServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace lanebound::ranking_test {
namespace {

using testing_support::RankServer;

// The week's list as the server holds it, read over HTTP as any client would.
nlohmann::json ServerList(const RankServer& server, const std::string& uid, const std::string& week) {
    // The server puts the row of the asking uid first and the ranked rows after it, so callers
    // read element 0 as that player's own row.
    httplib::Client client("127.0.0.1", server.Port());
    auto result = client.Post("/PullList", httplib::Params{{"uid", uid}, {"appid", "lanebound"}, {"tag", "Highscore"},
                                                           {"start", "0"}, {"end", "19"}, {"week", week}});
    // No answer gives a null value and unreadable text a discarded one; neither is an array, so
    // is_array tells both from a list.
    return result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
}

// The order of the members matters: the folder is declared before the game, so it exists when the
// game takes its path and is still there when the game's destructor quits and saves. A server made
// inside a test is gone by then, because the test body ends before the fixture is destroyed.
class TopRunClientTest : public testing::Test {
protected:
    testing_support::TempFolder data;
    RankingGame game{data.path()};
    engine::LogCapture log;
};

TEST_F(TopRunClientTest, RegistersPushesTheWeeklyBestAndPullsTheList) {
    RankServer server;
    ASSERT_NE(server.Port(), 0) << server.Log();
    game.Start(server.Url());
    ASSERT_TRUE(game.Registered());
    EXPECT_EQ(game.settings().GetInt(TopRunManager::NET_REGISTER_KEY), 1);
    ASSERT_TRUE(game.Until([] { return TopRunData::Instance().country == "ZZ"; })) << "the country lookup answered";

    game.manager().SubmitWeeklyBest(1234);
    // Waiting for the pending score to clear is how these tests learn that the server has taken
    // it.
    ASSERT_TRUE(game.Until([] { return !DateManager::HasPendingScore(); }));
    EXPECT_EQ(GameDataInfo::Instance().weeklyHighestScore(), 1234);
    EXPECT_TRUE(GameDataInfo::Instance().TopRunHasUp());
    game.manager().SubmitWeeklyBest(1000);
    // Checked without stepping a frame, so it is the submit call itself that drops 1000 against
    // the stored 1234.
    EXPECT_FALSE(DateManager::HasPendingScore()) << "below this week's best: nothing to push";

    std::optional<std::string> pulled;
    // The listener is added before the week is asked for, so the pull that SetRankWeekString sets
    // off has somewhere to deliver its text.
    DateManager::AddServerTimeCallBack("PullList", [&](const std::optional<std::string>& text) { pulled = text; });
    DateManager::SetRankWeekString(0, true);
    ASSERT_TRUE(game.Until([&] { return pulled.has_value(); }));
    nlohmann::json rows = nlohmann::json::parse(*pulled);
    // A single player gives two rows: the own row first, then the same player again in the ranked
    // list.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["s"], 1234);
    EXPECT_EQ(nlohmann::json::parse(rows[1]["i"].get<std::string>())["nick"], TopRunData::Instance().playerName);
    EXPECT_EQ(ServerList(server, VekoCloud::Instance().GetUid(), DateManager::RankWeekString)[0]["r"], 1);
}

TEST_F(TopRunClientTest, ANameAnswerOfLettersAndDigitsIsAdoptedTrimmed) {
    RankServer server;
    game.Start(server.Url());
    ASSERT_TRUE(game.Registered());
    TopRunData& record = TopRunData::Instance();
    const std::string before = record.playerName;
    // The listener is called directly with made-up answers, so the result does not depend on what
    // name the server would give.
    game.manager().GetUserNameListener(std::string(" Zed42 "));
    EXPECT_EQ(record.playerName, "Zed42");
    game.manager().GetUserNameListener(std::string("Zed 42"));
    EXPECT_EQ(record.playerName, "Zed42") << "a blank inside: not adopted";
    // Shows that the first check saw a real change and not a name that was there from the start.
    EXPECT_NE(before, "Zed42");
}

TEST_F(TopRunClientTest, RequestsBeforeRegistrationWaitAndAreSentAfterIt) {
    RankServer server;
    game.Start(server.Url());
    std::optional<std::string> pulled;
    // No frame has run since Start, so the client is not registered yet and the request is parked
    // instead of sent.
    game.manager().PullList("Highscore", 0, 19, "", "201833", "", [&](const std::optional<std::string>& text) { pulled = text; });
    const auto* parked = game.manager().Find(VekoCloud::RequestCommand::PullList);
    ASSERT_NE(parked, nullptr);
    EXPECT_TRUE(parked->waiting);
    ASSERT_TRUE(game.Until([&] { return pulled.has_value(); }));
    // The new player has no score in week 201833, and the own row still comes back, with rank -1.
    EXPECT_EQ(nlohmann::json::parse(*pulled)[0]["r"], -1) << "re-issued with its own listener after registration";
}

TEST_F(TopRunClientTest, AFinishedWeekInTheOwnRowEarnsItsMedalOnce) {
    RankServer server;
    game.Start(server.Url());
    ASSERT_TRUE(game.Registered());
    // In the record's week 201833 another player came first and this one second.
    httplib::Client client("127.0.0.1", server.Port());
    // The scores for the old week go to the server directly under the game's own uid, so the
    // client knows nothing of them until it pulls.
    const std::string uid = VekoCloud::Instance().GetUid();
    client.Post("/UpdateUserInfo", httplib::Params{{"uid", "rival"}, {"appid", "lanebound"}, {"info", R"({"nick":"Rival"})"}});
    for (const auto& [who, score] : {std::pair{std::string("rival"), "900"}, std::pair{uid, "500"}}) {
        client.Post("/PushScore", httplib::Params{{"uid", who}, {"appid", "lanebound"}, {"tag", "Highscore"}, {"score", score},
                                                  {"week", "201833"}});
    }
    // This best belongs to the finished week; the change of week has to bring it back to the 0
    // checked below.
    GameDataInfo::Instance().SetWeeklyHighestScore(500);

    int pulls = 0;
    DateManager::AddServerTimeCallBack("PullList", [&](const std::optional<std::string>&) { ++pulls; });
    DateManager::SetRankWeekString(0, true);
    TopRunData& record = TopRunData::Instance();
    // Waits for the new tag as well as the answer, since the medal is settled when the record
    // moves from 201833 to the current week.
    ASSERT_TRUE(game.Until([&] { return pulls == 1 && record.weekstring == DateManager::RankWeekString; }));
    EXPECT_EQ(record.hasGoldMedal, 1) << "second place is a gold band";
    EXPECT_EQ(record.hasSliverMedal, 0);
    EXPECT_EQ(GameDataInfo::Instance().weeklyHighestScore(), 0) << "the new week starts from this week's own score";
    // The medal count travels in a request of its own after the pull, so the server is asked again
    // after each frame until the player's info shows g as 1.
    ASSERT_TRUE(game.Until([&] {
        auto row = ServerList(server, uid, DateManager::RankWeekString);
        return row.is_array() && nlohmann::json::parse(row[0]["i"].get<std::string>()).value("g", 0) == 1;
    })) << "the service has the new medal count";

    // The record already carries the current week's tag, so this second pull finds no finished
    // week to reward.
    DateManager::AddServerTimeCallBack("PullList", [&](const std::optional<std::string>&) { ++pulls; });
    DateManager::SetRankWeekString(0, true);
    // The empty request list shows that whatever the pull set off is finished before the medal
    // count is read again.
    ASSERT_TRUE(game.Until([&] { return pulls == 2 && game.manager().requestDataForWWW.empty(); }));
    EXPECT_EQ(record.hasGoldMedal, 1) << "once per finished week";
}

// A server that misbehaves in one way; a stalled answer is released when the test ends.
class FaultServer {
public:
    // Garbage breaks the body under a normal status, Status500 sends readable JSON under an error
    // status, CutShort ends the connection inside the body, and Stall holds the answer back.
    enum class Mode { Garbage, Status500, CutShort, Stall };
    // Both handlers match any path, so the fault hits registration, time and score requests alike.
    // The port is bound before the thread starts: Url() is valid once the constructor returns, and
    // early connections wait in the socket's queue.
    explicit FaultServer(Mode mode) : _mode(mode) {
        auto handler = [this](const httplib::Request&, httplib::Response& response) { Answer(response); };
        _server.Post(R"(/.*)", handler);
        _server.Get(R"(/.*)", handler);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    // Stalled handlers are released before the server stops, because the listening thread ends
    // only after its workers do and the join could otherwise take up to 35 s. The flag is set
    // under the mutex so that a handler about to wait cannot miss it.
    ~FaultServer() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _wake.notify_all();
        _server.stop();
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    void Answer(httplib::Response& response) {
        switch (_mode) {
        case Mode::Garbage: response.set_content("<html>\x01\xff garbage", "text/html"); break;
        case Mode::Status500:
            response.status = 500;
            response.set_content(R"({"status":0,"msg":"boom"})", "application/json");
            break;
        case Mode::CutShort:
            // Promises 1000 bytes, sends 10, then drops the connection.
            response.set_content_provider(1000, "application/json", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                // These 10 bytes begin a valid list and break off inside a key, so the piece does
                // not parse by itself. Returning false tells httplib to give up on the rest.
                sink.write("[{\"r\":1,\"s", 10);
                return false;
            });
            break;
        case Mode::Stall: {
            // Answers after 35 s, or when the test ends.
            std::unique_lock lock(_mutex);
            // The wait gives up the lock, so several stalled requests can wait side by side, and
            // the predicate lets a handler that arrives after the release pass straight through.
            _wake.wait_for(lock, std::chrono::seconds(35), [&] { return _released; });
            response.set_content("1534334400", "text/plain");
            break;
        }
        }
    }
    Mode _mode;
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _released = false;
};

// Every fault keeps the score waiting; the next start against a working server delivers it.
class TopRunFaultTest : public TopRunClientTest, public testing::WithParamInterface<const char*> {};

// Each fault runs in two halves over one data folder: a game that meets the fault, has to keep the
// score of 4321 and quits, then a second start against a working server that has to deliver it.
TEST_P(TopRunFaultTest, TheWaitingScoreSurvivesARestartAndArrivesLater) {
    // Held as a string so that the comparisons below compare text and not pointers.
    const std::string fault = GetParam();
    std::unique_ptr<FaultServer> faulty;
    std::unique_ptr<RankServer> wrongApp;
    std::string url;
    if (fault == "not running") {
        // Nothing is expected to listen on this port, so the connection is refused.
        url = "http://127.0.0.1:9";
    } else if (fault == "wrong application id") {
        // A working server set up for another application id, so it turns down requests that carry
        // the game's own.
        wrongApp = std::make_unique<RankServer>(std::vector<std::string>{"--appid", "someone-else"});
        url = wrongApp->Url();
    } else {
        // The last branch takes any name not matched before it, so a new parameter without a
        // branch of its own would run as Stall.
        const FaultServer::Mode mode = fault == "garbage"    ? FaultServer::Mode::Garbage
                                       : fault == "HTTP 500" ? FaultServer::Mode::Status500
                                       : fault == "cut short" ? FaultServer::Mode::CutShort
                                                              : FaultServer::Mode::Stall;
        faulty = std::make_unique<FaultServer>(mode);
        url = faulty->Url();
    }
    game.Start(url);
    game.manager().SubmitWeeklyBest(4321);
    const bool stalls = fault == "answering after 35 s";
    // The result is left unchecked, because this only gives the requests time to fail. Stalled
    // ones will not finish, so they get 0.2 s where the others get up to 3 s.
    game.Until([&] { return game.manager().requestDataForWWW.empty(); }, stalls ? 0.2f : 3.0f);
    if (stalls) {
        ASSERT_NE(game.manager().Find(VekoCloud::RequestCommand::GetUserName), nullptr);
        // 31 frames of one second on the game's clock pass the 30 s limit while little wall time
        // goes by, so the server's answer after 35 s is still outstanding.
        game.RealSeconds(31.0f);
        EXPECT_TRUE(log.ContainsText("GetUserName abandoned after 30 s without an answer"));
        EXPECT_FALSE(game.manager().hasRegister);
    } else if (fault == "garbage") {
        // Any name answer without "status" counts as registered; the garbled server time then
        // stops the push.
        EXPECT_TRUE(log.ContainsText("Top run: Connect Error."));
    } else {
        EXPECT_TRUE(log.ContainsText("Ranking request to " + url)) << "a log line names what failed";
        EXPECT_FALSE(game.manager().hasRegister);
    }
    EXPECT_EQ(DateManager::PendingScore(), 4321);
    // Quitting writes the settings and the profile to disk, which is where the second start has to
    // find the score.
    game.Quit();

    RankServer server;
    ASSERT_NE(server.Port(), 0) << server.Log();
    game.Start(server.Url());
    EXPECT_EQ(DateManager::PendingScore(), 4321) << "kept in the settings across the restart";
    // SubmitWeeklyBest is not called again; the restarted client has to push the stored score by
    // itself.
    ASSERT_TRUE(game.Until([] { return !DateManager::HasPendingScore(); }));
    EXPECT_EQ(ServerList(server, VekoCloud::Instance().GetUid(), DateManager::RankWeekString)[0]["s"], 4321);
}

INSTANTIATE_TEST_SUITE_P(Faults, TopRunFaultTest,
                         testing::Values("not running", "answering after 35 s", "garbage", "HTTP 500", "cut short",
                                         "wrong application id"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names cannot hold blanks, so only letters and digits are kept:
                             // "HTTP 500" becomes HTTP500. Parameters must still differ after
                             // this, since names within a suite have to be unique.
                             std::string name;
                             for (const char* c = info.param; *c; ++c) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // char values.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

TEST_F(TopRunClientTest, RetriesBackOffWhileTheServiceIsDown) {
    game.Start("http://127.0.0.1:9");
    game.manager().SubmitWeeklyBest(50);
    // Waits for a counted retry and an idle client, so that the number read next is not about to
    // change through a request still in flight.
    game.Until([&] { return game.manager().Retries() >= 1 && game.manager().requestDataForWWW.empty(); }, 3.0f);
    const int first = game.manager().Retries();
    // Four frames of half a second, short enough to stay inside the back-off.
    game.RealSeconds(2.0f, 0.5f);
    game.Until([&] { return game.manager().requestDataForWWW.empty(); }, 1.0f);
    EXPECT_EQ(game.manager().Retries(), first) << "not again within the back-off";
    // 40 rounds of 300 s make 12000 s of game time in frames of 10 s, enough to use up the
    // retries. The wait in each round gives refused requests wall time to come back before the
    // clock jumps on.
    for (int i = 0; i < 40; ++i) {
        game.RealSeconds(300.0f, 10.0f);
        game.Until([&] { return game.manager().requestDataForWWW.empty(); }, 1.0f);
    }
    EXPECT_EQ(game.manager().Retries(), TopRunManager::MAX_RETRIES) << "bounded";
    // Running out of retries does not discard the score; it stays pending.
    EXPECT_EQ(DateManager::PendingScore(), 50);
}

} // namespace
} // namespace lanebound::ranking_test
