// The main menu's popup of the day: the helmet offer when no helmet is left (once a day), and from
// the day after installing the first due of the daily rewards, the mission popup and the character
// screen; one per menu life.
#include "ui/ScreenFlowScene.h"

#include "game/DataTables.h"
#include "profile/ProfileClock.h"
#include "ui/MainScreen.h"

#include <chrono>
#include <functional>

namespace lanebound::ui_test {
namespace {

// ShownOver builds one menu visit from a fresh profile and returns the name of whatever ended up
// in front, so a test only states the conditions and the expected name.
class PopupOfTheDayTest : public ScreenFlowScene {
protected:
    PopupOfTheDayTest() { DataTables::LoadAll(); }
    // The main menu shown afresh over a fresh profile set up by `arrange`; what came in front.
    std::string ShownOver(int daysSinceInstall, int helmets, const std::function<void(GameDataInfo&)>& arrange) {
        while (!screens->IsPopupQueueEmpty()) screens->ClosePopup();
        // Closing popups is not enough between cases: the character screen is a screen, not a
        // popup, and would stay on top of the menu.
        if (screens->GetTopScreenName() != "FrontUI") screens->PushScreen("FrontUI");
        // A fresh profile keeps the flags of one case out of the next. The reference is fetched
        // after the replacement so that it belongs to the new profile.
        GameDataInfo::ReplaceWithFresh();
        GameDataInfo& profile = GameDataInfo::Instance();
        profile.SetFirstInstallDate(ProfileClock::UtcNow() - std::chrono::days(daysSinceInstall));
        profile.SetUpgradeAmount(PropType::helmet, helmets);
        arrange(profile);
        MainScreen* front = Screen<MainScreen>("FrontUI");
        // Clearing this flag stands for a new menu life. Without it a second Show on the same menu
        // brings nothing, as the next test checks.
        front->hasShowAd = false;
        front->Show();
        Frames(1);
        // With a popup queued its name is the answer; otherwise the top screen is, which covers
        // both the bare menu and the character screen.
        return screens->IsPopupQueueEmpty() ? screens->GetTopScreenName() : screens->GetCurrentPopupName();
    }
};

TEST_F(PopupOfTheDayTest, TheFirstDuePopupComesAndNoneOnTheDayOfInstalling) {
    const auto daily = [](GameDataInfo& p) { p.shouldShowDailyLandingPopup = true; };
    const auto missions = [](GameDataInfo& p) { p.SetShouldShowMissionPopup(true); };
    const auto characters = [](GameDataInfo& p) { p.SetShouldShownPlayerMenuPopup(true); };
    const auto all = [&](GameDataInfo& p) { daily(p), missions(p), characters(p); };
    const auto nothing = [](GameDataInfo&) {};
    // Each row from the third on drops the flag that won before it, which exposes the next in
    // order: daily rewards, missions, characters, nothing. The helmet row shows that this offer
    // alone ignores the install day.
    struct Case {
        const char* what;
        int days, helmets;
        std::function<void(GameDataInfo&)> arrange;
        std::string front;
    } cases[] = {
        {"installed today, all due", 0, 3, all, "FrontUI"},
        {"installed today, no helmet left", 0, 0, all, "HelmetPopup"},
        {"a day later, all due", 1, 3, all, "DailyRewardsPopup"},
        {"a day later, missions and characters due", 1, 3, [&](GameDataInfo& p) { missions(p), characters(p); }, "Task_Popup"},
        {"a day later, characters due", 1, 3, characters, "CharacterScreen"},
        {"a day later, nothing due", 1, 3, nothing, "FrontUI"},
        {"already shown today", 5, 3, [&](GameDataInfo& p) { daily(p), p.hasShowDailyLandingPopup = true; }, "FrontUI"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownOver(c.days, c.helmets, c.arrange), c.front) << c.what;
}

TEST_F(PopupOfTheDayTest, OnePerMenuLifeAndTheHelmetOfferOnceADay) {
    EXPECT_EQ(ShownOver(2, 3, [](GameDataInfo& p) {
                  p.shouldShowDailyLandingPopup = true;
                  p.SetShouldShowMissionPopup(true);
              }),
              "DailyRewardsPopup");
    // Taken after ShownOver, which replaces the profile, and not used again once the next
    // ShownOver call has replaced it.
    GameDataInfo& profile = GameDataInfo::Instance();
    EXPECT_TRUE(profile.hasShowDailyLandingPopup);
    EXPECT_FALSE(profile.shouldShowDailyLandingPopup);
    screens->ClosePopup();
    // hasShowAd is left as it is, so this is the same menu life: the mission popup stays due but
    // does not show.
    Screen<MainScreen>("FrontUI")->Show();
    Frames(1);
    EXPECT_TRUE(screens->IsPopupQueueEmpty()) << "the mission popup waits for another launch";
    EXPECT_TRUE(profile.ShouldShowMissionPopup());

    EXPECT_EQ(ShownOver(0, 0, [](GameDataInfo&) {}), "HelmetPopup");
    screens->ClosePopup();
    // Here the flag is cleared but the profile is kept, so only the profile's own memory of
    // today's offer can hold the helmet popup back.
    Screen<MainScreen>("FrontUI")->hasShowAd = false;
    Screen<MainScreen>("FrontUI")->Show();
    Frames(1);
    EXPECT_TRUE(screens->IsPopupQueueEmpty()) << "the helmet offer comes back tomorrow at the earliest";
}

} // namespace
} // namespace lanebound::ui_test
