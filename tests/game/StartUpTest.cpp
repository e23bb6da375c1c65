// Start-up through the shipped loading scene on the null backends: every table loads before the
// profile is first read, the first launch is recorded once, the loading bar, and saving on quit.
#include "LaunchFixture.h"

#include "game/DataTables.h"
#include "game/GlobalInit.h"
#include "game/LoadScene.h"
#include "missions/TasksManager.h"
#include "profile/Characters.h"
#include "profile/GameDataInfo.h"
#include "profile/Helmets.h"
#include "profile/Upgrades.h"
#include "ui/UIScreenController.h"

#include "backends/null/NullPlatform.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/UISprite.h"
#include "support/ScopedSubscription.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lanebound {
namespace {

using StartUpTest = LaunchFixture;

// Covers two launches in a row: the first creates and saves the profile, the second must read that
// profile back without reporting a first launch again.
TEST_F(StartUpTest, AFirstLaunchLoadsEveryTableBeforeTheProfileAndRecordsItselfOnce) {
    std::vector<TaskTarget> reports;
    // Subscribed ahead of Launch so that reports made during start-up are heard, and kept through
    // Relaunch so that one list covers both launches.
    testing_support::ScopedSubscription reportListener(TasksManager::Instance().OnPlayerDidThis,
                                                       [&](TaskTarget t, int) { reports.push_back(t); });
    Launch();
    // Asserted because the loop below walks this table, and a short one would quietly check fewer
    // characters.
    ASSERT_EQ(Characters::characterData.size(), static_cast<std::size_t>(Characters::NUMBER_OF_CHARACTERS));
    EXPECT_GE(Helmets::helmOrder.size(), 2u);
    GameDataInfo& profile = GameDataInfo::Instance();
    // A new profile made at start-up has every character's tiers, so power-ups last.
    for (const auto& [type, model] : Characters::characterData) {
        // The tier must equal the minimum from the loaded table, which ties the new profile to the
        // table's contents. The first attribute is read without a size check, so each character
        // needs at least one.
        EXPECT_EQ(profile.GetTiersOfCurrentCharacter(type, model.attributes[0].type), model.attributes[0].min);
    }
    EXPECT_GT(profile.GetPowerupDuration(PropType::coinmagnet), 0.0f);
    EXPECT_TRUE(profile.isFirstOpenDay());
    // Comparing the whole list also catches a duplicate report or one for another target.
    EXPECT_EQ(reports, std::vector<TaskTarget>{TaskTarget::HaveCharacters});
    EXPECT_FALSE(profile.dirty()) << "the first launch is saved at once";
    // Held by value, and the profile is fetched anew after Relaunch, so the later comparison does
    // not lean on the first launch's object.
    const ProfileDateTime installed = profile.firstInstallDate();
    EXPECT_GT(installed, ProfileDateTime{});

    Relaunch();
    EXPECT_TRUE(GameDataInfo::Instance().isFirstOpenDay());
    EXPECT_EQ(GameDataInfo::Instance().firstInstallDate(), installed);
    EXPECT_EQ(reports.size(), 1u) << "a later launch is not a first launch";
}

TEST_F(StartUpTest, AGlobalInitOfASecondSceneInTheSameProcessRemovesItself) {
    Launch();
    Frames(10);
    ASSERT_TRUE(LoadScene::finished);
    // The game scene brings its own GlobalInit for direct opening; behind the loading scene only
    // the first one stays.
    EXPECT_EQ(world().FindObjectsOfType<GlobalInit>(true).size(), 1u);
    // The emptied table is the marker: a start-up that ran again would fill it, so it must still
    // be empty after the loading scene has been loaded a second time into the same world.
    Characters::characterData.clear();
    ASSERT_NE(world().Get<engine::SceneLoader>().Load("Scenes/Loading"), nullptr);
    EXPECT_TRUE(Characters::characterData.empty()) << "start-up ran a second time";
}

TEST_F(StartUpTest, TheBarFillsWhileTheGameSceneLoadsThenTheMenuShows) {
    Launch();
    auto* load = world().FindObjectOfType<LoadScene>(true);
    ASSERT_NE(load, nullptr);
    ASSERT_NE(load->slider, nullptr);
    Frames(1);
    const float first = load->slider->FillAmount();
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 1.0f);
    EXPECT_FALSE(LoadScene::LoadingFinished());
    UIScreenController* screens = UIScreenController::Instance();
    // The controller may not exist yet while the game scene loads, so it is looked up again after
    // each frame and tested for null before its top screen is read. The 30 frames bound the wait
    // if the menu does not come.
    for (int frame = 0; frame < 30 && !(screens && screens->GetTopScreenName() == "FrontUI"); ++frame) {
        Frames(1);
        screens = UIScreenController::Instance();
    }
    ASSERT_NE(screens, nullptr);
    EXPECT_EQ(screens->GetTopScreenName(), "FrontUI");
    EXPECT_TRUE(LoadScene::finished);
    Frames(2);
    EXPECT_EQ(world().FindObjectOfType<LoadScene>(true), nullptr) << "the loading screen is gone";
}

TEST(LoadSceneBar, TheLastPartMovesFaster) {
    struct Case {
        float progress, seconds, wait, bar;
    };
    // The rows fit s = progress + 0.1 + seconds / wait, with a bar of 0.25 s up to s = 1.75 and
    // 0.45 s - 0.35 beyond. Second row: 0.9 + 0.1 + 1/4 = 1.25, and a quarter of that is 0.3125.
    // At 1.75 both pieces give 0.4375, so the bar does not jump where the slope changes.
    const Case cases[] = {
        {0.0f, 0.0f, 4.0f, 0.025f},   // the copy share alone
        {0.9f, 1.0f, 4.0f, 0.3125f},  // s = 1.25
        {0.9f, 3.0f, 4.0f, 0.4375f},  // s = 1.75: both pieces meet
        {1.0f, 4.0f, 4.0f, 0.595f},   // s = 2.1: 0.45 s - 0.35
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LoadScene::BarValue(c.progress, c.seconds, c.wait), c.bar, 1e-5f) << c.progress << " at " << c.seconds;
    }
}

TEST_F(StartUpTest, QuittingSavesWhatTheLastLaunchChanged) {
    Launch();
    Frames(10);
    GameDataInfo& profile = GameDataInfo::Instance();
    profile.AddCoins(137);
    profile.UnlockHelmet(Helmets::helmOrder[1]);
    // Proves the changes are still unsaved here, so finding them after Relaunch shows that the
    // quit broadcast wrote them. The exact 137 coins also rely on the new profile starting with
    // none.
    ASSERT_TRUE(profile.dirty());
    world().BroadcastQuit();
    Relaunch();
    EXPECT_EQ(GameDataInfo::Instance().amountOfCoins(), 137);
    EXPECT_TRUE(GameDataInfo::Instance().IsHelmetUnlocked(Helmets::helmOrder[1]));
}

TEST(DataTablesTest, EveryShippedTableLoads) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::EngineConfig config;
    config.resourcesDir = LANEBOUND_RESOURCES_DIR;
    // This test has no launch fixture, so it builds its own engine; the resource folder must be in
    // the config before the engine is constructed from it.
    engine::Engine engine(config, std::make_unique<engine::NullPlatform>());
    std::vector<std::string_view> failed;
    EXPECT_TRUE(DataTables::LoadAll([&](const DataTables::Table& table, bool ok, double) {
        // Collects the names of refused tables, while the return value is checked separately. The
        // views do not own their text, so the names must outlive the callback.
        if (!ok) failed.push_back(table.name);
    }));
    EXPECT_TRUE(failed.empty());
}

} // namespace
} // namespace lanebound
