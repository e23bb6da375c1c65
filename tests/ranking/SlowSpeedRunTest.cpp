// A headless game whose player plays at the slower game speed: its runs end and are banked (the
// profile holds a best score) but none reaches the weekly top list of a real lanebound-rankd.
#include "ranking/DateManager.h"

#include "support/ChildProcess.h"
#include "support/RankServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <ctime>
#include <filesystem>
#include <fstream>

namespace lanebound {
namespace {

// Runs the game as a process of its own at the slower speed and checks from outside that none of
// its scores got to the ranking server. The settings are written before the game starts, and the
// results are read after it has exited: its report, its saved settings and the list the server
// returns. The reader parses without exceptions, so a missing or broken file gives a discarded
// value instead of a throw.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(SlowSpeedRunTest, RunsAtTheSlowerSpeedStayOffTheWeeklyTopList) {
    testing_support::RankServer server;
    ASSERT_NE(server.Port(), 0) << server.Log();
    testing_support::TempFolder folder;
    const std::filesystem::path data = folder.path() / "player";
    std::filesystem::create_directories(data);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game process starts.
    std::ofstream(data / "settings.json") << R"({"Option_SlowSpeed": 1})" << "\n";
    testing_support::ChildProcess game(
        LANEBOUND_GAME_EXE,
        {"--headless", "--autoplay", "--minutes", "4", "--seed", "7", "--skill", "0.1", "--no-shop", "--data-dir",
         data.string(), "--ranking-url", server.Url(), "--report", (data / "report.json").string()},
        folder.path() / "game.log");
    ASSERT_EQ(game.Wait(std::chrono::seconds(60)), 0);

    // Without a finished run the checks below would prove nothing; the fallback of -1 makes a
    // missing field fail as well.
    ASSERT_GT(ReadJson(data / "report.json")["profile"].value("highest_score", -1), 0) << "the bot finished a run";
    const nlohmann::json settings = ReadJson(data / "settings.json");
    EXPECT_FALSE(settings.contains("Score")) << "no score waits to be pushed";
    httplib::Client client("127.0.0.1", server.Port());
    // Asks with the uid the game saved, so that the player's own row is part of the answer.
    auto result = client.Post("/PullList", httplib::Params{{"uid", settings.value("DeviceUid", "")}, {"appid", "lanebound"},
                                                           {"tag", "Highscore"}, {"start", "0"}, {"end", "19"},
                                                           {"week", DateManager::CalcWeekRankString(std::time(nullptr))}});
    ASSERT_TRUE(result);
    const nlohmann::json rows = nlohmann::json::parse(result->body, nullptr, false);
    ASSERT_TRUE(rows.is_array()) << result->body;
    // A row without points is allowed, and a missing s counts as 0.
    for (const nlohmann::json& row : rows) EXPECT_FALSE(row.value("s", 0) > 0) << "a slow run reached the list: " << row.dump();
}

} // namespace
} // namespace lanebound
