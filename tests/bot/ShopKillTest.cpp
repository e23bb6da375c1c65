// The game killed (SIGKILL) at seeded moments while it buys things and opens chests on its own
// screens (the hidden --shop-drill) never loses or duplicates a coin, a gem or an item: relaunched
// on the same data folder, the saved profile (`lanebound profile show`) is exactly one of the
// states the uninterrupted drill passes through, and never one from before the last step that
// had reached the disk. (Buying a silver chest is two whole changes: the purchase, then the start
// of its unlock; a kill between them leaves the chest bought and not yet unlocking.)
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

namespace {

constexpr int STEPS = 12;
const std::filesystem::path GAME = LANEBOUND_GAME_EXECUTABLE;

// What must survive a kill: balances, stocks, tokens, owned items and the stored counters, without
// the clock times the chests keep, the pending rewards' time-made identities and the top-list
// record (its default name is drawn from the clock).
nlohmann::json Kept(nlohmann::json shown) {
    nlohmann::json& stored = shown["stored"];
    for (auto it = stored.begin(); it != stored.end();) {
        const std::string key = it.key();
        const bool clock = key.find("Time") != std::string::npos || key.find("Date") != std::string::npos ||
                           key == "PendingRewards" || key == "TopRunData";
        it = clock ? stored.erase(it) : std::next(it);
    }
    return shown;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The "drill N state {...}" lines of a log, by step (-1 for the start).
std::map<int, nlohmann::json> States(const std::string& log) {
    std::map<int, nlohmann::json> states;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("drill start ", 0) == 0) {
            states[-1] = Kept(nlohmann::json::parse(line.substr(12)));
            continue;
        }
        int step = 0, used = 0;
        if (std::sscanf(line.c_str(), "drill %d state %n", &step, &used) == 1 && used > 0) {
            states[step] = Kept(nlohmann::json::parse(line.substr(static_cast<std::size_t>(used))));
        }
    }
    return states;
}

std::vector<std::string> DrillArguments(const std::filesystem::path& data) {
    return {"--headless", "--seed", "5", "--frames", "20000", "--shop-drill", std::to_string(STEPS), "--data-dir", data.string()};
}

// The profile as `profile show` prints it after a short relaunch of the game on the folder.
nlohmann::json Relaunched(const std::filesystem::path& data) {
    const std::string quiet = " --data-dir " + data.string() + " > /dev/null 2>&1";
    EXPECT_EQ(std::system((GAME.string() + " --headless --frames 30" + quiet).c_str()), 0);
    const std::filesystem::path shown = data / "shown.json";
    EXPECT_EQ(std::system((GAME.string() + " profile show --data-dir " + data.string() + " > " + shown.string() + " 2>/dev/null").c_str()), 0);
    return Kept(nlohmann::json::parse(ReadAll(shown)));
}

class ShopKill : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(std::filesystem::exists(GAME)) << "no game executable at " << GAME;
        testing_support::TempFolder folder;
        const std::filesystem::path log = folder.path() / "drill.log";
        testing_support::ChildProcess game(GAME.string(), DrillArguments(folder.path() / "data"), log);
        ASSERT_EQ(game.Wait(std::chrono::seconds(60)), 0);
        const std::string printed = ReadAll(log);
        _reference = States(printed);
        // The whole states between two printed ones: a silver chest bought, its unlock not started.
        for (const auto& [step, state] : _reference) {
            _whole.emplace_back(step, state);
            if (printed.find("drill " + std::to_string(step) + " begin silver-buy\n") != std::string::npos) {
                nlohmann::json bought = state;
                bought["stored"]["CanOpenNow"] = "False";
                _whole.emplace_back(step, bought);
            }
        }
    }
    static std::map<int, nlohmann::json> _reference;
    static std::vector<std::pair<int, nlohmann::json>> _whole;
};
std::map<int, nlohmann::json> ShopKill::_reference;
std::vector<std::pair<int, nlohmann::json>> ShopKill::_whole;

TEST_F(ShopKill, TheUninterruptedDrillSpendsAndOpensEveryKind) {
    ASSERT_EQ(_reference.size(), static_cast<std::size_t>(STEPS + 1));
    const nlohmann::json& start = _reference.at(-1)["summary"];
    const nlohmann::json& end = _reference.at(STEPS - 1)["summary"];
    EXPECT_LT(end["keys"].get<int>(), start["keys"].get<int>());
    EXPECT_NE(end["coins"], start["coins"]);
    EXPECT_GT(end["unlocked_helmets"].size(), start["unlocked_helmets"].size());
    EXPECT_GT(end["unlocked_characters"].size(), start["unlocked_characters"].size());
    // Every step changed something: none of them was a step with nothing to do.
    for (int step = 0; step < STEPS; ++step) EXPECT_NE(_reference.at(step), _reference.at(step - 1)) << "step " << step;
}

// Each seed kills the drill in one step (its begin line seen), after a delay that lands before
// the step's save, during it, during the chest's reveal or after it.
TEST_F(ShopKill, AKillLeavesExactlyOneWholeStateOnTheDisk) {
    ASSERT_EQ(_reference.size(), static_cast<std::size_t>(STEPS + 1));
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) {
        std::mt19937 random(seed);
        const int killStep = static_cast<int>(random() % STEPS);
        // Half of the kills within the step's first 1.5 ms (its save, its reveal), half later.
        const bool early = random() % 2 == 0;
        const auto delay = std::chrono::microseconds(random() % (early ? 1500 : 20000));
        SCOPED_TRACE("seed " + std::to_string(seed) + ": killed " + std::to_string(delay.count()) + " us into step " +
                     std::to_string(killStep));
        testing_support::TempFolder folder;
        const std::filesystem::path log = folder.path() / "drill.log";
        const std::filesystem::path data = folder.path() / "data";
        {
            testing_support::ChildProcess game(GAME.string(), DrillArguments(data), log);
            ASSERT_TRUE(game.Started());
            const std::string begin = "drill " + std::to_string(killStep) + " begin";
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (ReadAll(log).find(begin) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            std::this_thread::sleep_for(delay);
            kill(game.Pid(), SIGKILL);
            game.Wait();
        }
        // What the killed drill printed is what the uninterrupted one did.
        const std::map<int, nlohmann::json> seen = States(ReadAll(log));
        for (const auto& [step, state] : seen) EXPECT_EQ(state, _reference.at(step)) << "step " << step;
        const int lastOnDisk = seen.empty() ? -2 : seen.rbegin()->first;

        const nlohmann::json after = Relaunched(data);
        int matched = -2;
        for (const auto& [step, state] : _whole) {
            if (state == after) matched = std::max(matched, step);
        }
        if (matched == -2 && !seen.empty()) {
            // The difference to the last state the drill printed says what went wrong.
            ADD_FAILURE() << "the saved profile is no state of the drill; against the last one printed: "
                          << nlohmann::json::diff(seen.rbegin()->second, after).dump();
        }
        EXPECT_GE(matched, lastOnDisk) << "a step already on the disk was lost";
        std::printf("seed %u: killed %lld us into step %d; the disk holds the state after step %d\n", seed,
                    static_cast<long long>(delay.count()), killStep, matched);
        // The relaunch took the profile as it was and added nothing.
        EXPECT_EQ(Relaunched(data), after);
    }
}

} // namespace
