// Two real headless games with their own data folders play against one real lanebound-rankd (on
// SQLite, and on PostgreSQL when the test script started a cluster): the server's week list holds
// both players with their best scores, and the shipped standings screen pulls and caches both.
#include "profile/GameDataInfo.h"
#include "ranking/DateManager.h"
#include "ranking/TopRunListAdapter.h"

#include "../rankd/RankTestStores.h"
#include "support/ChildProcess.h"
#include "support/RankServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <ctime>
#include <fstream>
#include <set>

namespace lanebound {
namespace {

using rankd_test::StoreDb;
using rankd_test::StoreKind;
using testing_support::ChildProcess;
using testing_support::RankServer;

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

class TwoHeadlessGamesTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { RANKD_SKIP_WITHOUT(_db.Db()); }
    StoreDb _db{GetParam()};
    testing_support::TempFolder folder;
};

TEST_P(TwoHeadlessGamesTest, BothPlayersReachOneListWithTheirBestScores) {
    RankServer server({}, _db.Db());
    ASSERT_NE(server.Port(), 0) << server.Log();
    struct Player {
        std::string seed, skill;
        std::filesystem::path data;
    };
    // Weak bots: each must end a run within the two minutes, however the seed lays the lanes.
    const Player players[2] = {{"4", "0.2", folder.path() / "a"}, {"9", "0.0", folder.path() / "b"}};
    {
        std::vector<std::unique_ptr<ChildProcess>> games;
        for (const Player& p : players) {
            // Two minutes: the first run is the forgiving tutorial, which a weak bot may still be in
            // after one.
            games.push_back(std::make_unique<ChildProcess>(
                LANEBOUND_GAME_EXE,
                std::vector<std::string>{"--headless", "--autoplay", "--minutes", "2", "--seed", p.seed, "--skill", p.skill,
                                         "--data-dir", p.data.string(), "--ranking-url", server.Url(), "--report",
                                         (p.data / "report.json").string()},
                folder.path() / (p.seed + ".log")));
        }
        for (auto& game : games) ASSERT_EQ(game->Wait(std::chrono::seconds(60)), 0);
    }

    const std::string week = DateManager::CalcWeekRankString(std::time(nullptr));
    httplib::Client client("127.0.0.1", server.Port());
    std::vector<std::string> nicks, uids;
    for (const Player& p : players) {
        const std::string uid = ReadJson(p.data / "settings.json").value("DeviceUid", "");
        const int best = ReadJson(p.data / "report.json")["profile"].value("highest_score", -1);
        ASSERT_GT(best, 0) << "the bot finished a run";
        auto result = client.Post("/PullList", httplib::Params{{"uid", uid}, {"appid", "lanebound"}, {"tag", "Highscore"},
                                                               {"start", "0"}, {"end", "19"}, {"week", week}});
        ASSERT_TRUE(result);
        nlohmann::json rows = nlohmann::json::parse(result->body);
        ASSERT_EQ(rows.size(), 3u) << result->body;
        EXPECT_EQ(rows[0]["s"], best) << "the player's own row holds the best score of the week";
        nicks.push_back(nlohmann::json::parse(rows[0]["i"].get<std::string>())["nick"]);
        uids.push_back(uid);
    }
    EXPECT_NE(uids[0], uids[1]) << "two players, not one";

    // The first game opens its standings screen from the main menu and caches what it pulled.
    ChildProcess screen(LANEBOUND_GAME_EXE,
                        {"--headless", "--frames", "3000", "--rank-screen", "--data-dir", players[0].data.string()},
                        folder.path() / "screen.log");
    ASSERT_EQ(screen.Wait(std::chrono::seconds(60)), 0);
    const std::string cached = GameDataInfo::UseFolder(players[0].data).PendingTopRunList();
    const TopRunListAdapter list = TopRunListAdapter::Parse(cached);
    ASSERT_EQ(list.rows.size(), 3u) << cached;
    std::multiset<std::string> shown{list.rows[1].playerName, list.rows[2].playerName};
    EXPECT_EQ(shown, (std::multiset<std::string>{nicks[0], nicks[1]}));
    GameDataInfo::ReplaceWithFresh();
}

INSTANTIATE_TEST_SUITE_P(Stores, TwoHeadlessGamesTest, testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         rankd_test::KindName);

} // namespace
} // namespace lanebound
