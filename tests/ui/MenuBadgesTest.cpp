// The red dots of the main menu's buttons: each lights while what it counts is waiting (the daily
// reward, an affordable character, a better top-run rank, an achievement to collect) and goes
// dark again when that changes, while the menu is on screen.
#include "ui/ScreenFlowScene.h"

#include "game/DataTables.h"
#include "missions/Achievements.h"
#include "missions/TasksManager.h"
#include "profile/NotificationsObserver.h"
#include "profile/ProfileClock.h"
#include "ui/MainScreen.h"

#include <functional>

namespace lanebound::ui_test {
namespace {

// Reads the four dots together as one value, so a check that one dot is lit also proves that the
// other three are dark.
class MenuBadgesTest : public ScreenFlowScene {
protected:
    // The tables are loaded before a test body runs, since the first test reads an achievement's
    // aim from them.
    MenuBadgesTest() { DataTables::LoadAll(); }

    struct Dots {
        bool characters, daily, topRun, achievements;
        // Compares all four fields, which lets a single EXPECT_EQ cover the whole menu.
        bool operator==(const Dots&) const = default;
    };
    Dots Lit() {
        const engine::Transform& front = Screen<MainScreen>("FrontUI")->transform();
        auto lit = [&](const char* path) {
            const engine::Transform* dot = front.Find(path);
            EXPECT_NE(dot, nullptr) << path;
            // A dot under a hidden parent counts as dark, even if it is switched on itself. A
            // wrong path fails the check above and then reads as dark, so the null pointer is
            // never followed.
            return dot && dot->gameObject().ActiveInHierarchy();
        };
        // The order must match the fields of Dots, as the values are assigned by position.
        return {lit("Shop/Characters/Dot"), lit("Shop/Daily/Dot"), lit("Footer/TopRun/Dot"), lit("TaskPanel/AchievementsButton/Dot")};
    }
};

TEST_F(MenuBadgesTest, EachDotLightsWhileItsThingWaitsAndGoesDarkWhenItIsDone) {
    GameDataInfo& profile = GameDataInfo::Instance();
    ASSERT_FALSE(Achievements::achievementArray.empty());
    // The first achievement's own aim is used as its progress below, so it is just reached
    // whatever the table says.
    const int aim = Achievements::achievementArray[0].aim;
    Frames(1);
    ASSERT_EQ(screens->GetTopScreenName(), "FrontUI");
    EXPECT_EQ(Lit(), (Dots{false, true, false, false})) << "a new player has today's reward waiting";
    // Today's reward is claimed first so that each case below starts from, and returns to, a menu
    // with no dot lit.
    profile.CompleteDailyLandingPayout();
    Frames(1);
    ASSERT_EQ(Lit(), (Dots{false, false, false, false}));

    struct Case {
        const char* what;
        std::function<void()> wait, done;
        Dots lit;
    } cases[] = {
        {"coins for a character", [&] { profile.SetAmountOfCoins(1'000'000); }, [&] { profile.SetAmountOfCoins(0); }, {true, false, false, false}},
        {"a better top-run rank", [&] { profile.SetTopRunHasUp(true); }, [&] { profile.SetTopRunHasUp(false); }, {false, false, true, false}},
        {"an achievement to collect", [&] { profile.SetCurrentTaskProgress(TasksManager::MISSIONS_PER_SET, aim); },
         [&] { profile.SetAchievementReward(0, true); }, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        c.wait();
        Frames(1);
        EXPECT_EQ(Lit(), c.lit) << c.what;
        c.done();
        Frames(1);
        EXPECT_EQ(Lit(), (Dots{false, false, false, false})) << c.what << " done";
    }
    // A dot may count several kinds: bit 0 achievements, bit 2 the top run.
    profile.SetTopRunHasUp(true);
    // One waiting kind is enough: 0b0101 asks for bits 0 and 2, and the top run alone lights it.
    // 0b1010 asks for bits 1 and 3, where nothing waits.
    EXPECT_TRUE(NotificationsObserver::instance().IsLit(0b0101));
    EXPECT_FALSE(NotificationsObserver::instance().IsLit(0b1010));
}

TEST_F(MenuBadgesTest, TheDailyDotLightsAgainOnANewDay) {
    GameDataInfo& profile = GameDataInfo::Instance();
    const ProfileDateTime day = ProfileClock::UtcNow();
    // The clock is held still so that a midnight passing during the test can't change the day
    // between the claim and the check.
    ProfileClock::SetFixedNow(day);
    profile.CompleteDailyLandingPayout();
    Frames(1);
    EXPECT_FALSE(Lit().daily);
    ProfileClock::SetFixedNow(day + std::chrono::hours(24));
    // Another screen goes on top and the menu is then pushed again, so the dots are read on a menu
    // shown anew on the later day.
    screens->PushScreen("ChestScreen");
    screens->PushScreen("FrontUI");
    Frames(1);
    EXPECT_TRUE(Lit().daily) << "no run was played since, and yesterday's claim shows paid";
    // The fixed time is set through a static call and would outlast this test, so it is cleared
    // for those that follow.
    ProfileClock::SetFixedNow(std::nullopt);
}

} // namespace
} // namespace lanebound::ui_test
