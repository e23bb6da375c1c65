// The screen stack and popup queue: screens load from their templates once, by name; names
// without a template still stack and queue; coming back to a lower screen closes those above.
#include "ui/ScreenFlowScene.h"

#include "ui/IngameScreen.h"
#include "ui/MainScreen.h"

#include "platform/AdvertSimulator.h"
#include "platform/ZorvelSdk.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace lanebound::ui_test {
namespace {

using ControllerTest = ScreenFlowScene;

TEST_F(ControllerTest, ScreensLoadFromTheirTemplatesOnceAndThenShowAndHide) {
    Frames(1);
    ASSERT_EQ(screens->GetTopScreenName(), "FrontUI");
    auto* front = Screen<MainScreen>("FrontUI");
    ASSERT_NE(front, nullptr);
    EXPECT_TRUE(front->isActive());
    // Screens hang under screenAnchor, which is what lets the child count at the end prove that
    // nothing was loaded twice.
    EXPECT_EQ(front->transform().Parent(), screens->screenAnchor);
    ASSERT_NE(front->endless, nullptr);

    screens->PushScreen("IngameUI");
    auto* ingame = Screen<IngameScreen>("IngameUI");
    ASSERT_NE(ingame, nullptr);
    EXPECT_FALSE(front->gameObject().ActiveSelf());
    EXPECT_TRUE(ingame->gameObject().ActiveSelf());

    // The stack is FrontUI, IngameUI at this point. Pushing a name already in it drops what lies
    // above, leaving FrontUI alone, with the same object shown again.
    screens->PushScreen("FrontUI");
    EXPECT_EQ(screens->ScreenStack(), std::vector<std::string>{"FrontUI"});
    EXPECT_EQ(Screen<MainScreen>("FrontUI"), front);
    EXPECT_TRUE(front->isActive());
    EXPECT_FALSE(ingame->isActive());
    // Two children after three showings: the hidden in-game screen is kept, and FrontUI has no
    // second copy.
    EXPECT_EQ(screens->screenAnchor->Children().size(), 2u);
}

TEST_F(ControllerTest, ScreensWithoutATemplateStackQuietlyPopupsWithoutOneAreLoggedAndPassedOver) {
    Frames(1);
    engine::LogCapture log;
    screens->PushScreen("UnbuiltScreenUI");
    EXPECT_EQ(screens->GetTopScreenName(), "UnbuiltScreenUI");
    EXPECT_EQ(screens->GetScreenFromCache("UnbuiltScreenUI"), nullptr);
    for (const auto& entry : log.entries) EXPECT_LT(entry.level, engine::LogLevel::Warning) << entry.text;

    // A popup nobody can show never holds the ones queued behind it.
    std::vector<std::string> closed;
    // Records the order of closing. The lambda holds a reference to the local list, while the
    // controller belongs to the fixture and outlives it, hence the Unsubscribe at the end.
    auto handle = screens->OnPopupClosed.Subscribe([&](const std::string& name) { closed.push_back(name); });
    // With no template this one is reported closed at once, so the next in the queue becomes
    // current.
    screens->QueuePopup("PrivacyPolicyPopup");
    screens->QueuePopup("NoNetworkPopup");
    EXPECT_EQ(screens->GetCurrentPopupName(), "NoNetworkPopup");
    EXPECT_TRUE(log.ContainsText("no template for the popup \"PrivacyPolicyPopup\""));
    // OfferWallPopup waits behind NoNetworkPopup. Closing that one reaches it, passes over it and
    // lands on QuitPopup in the same call.
    screens->QueuePopup("OfferWallPopup");
    screens->QueuePopup("QuitPopup");
    screens->ClosePopup();
    EXPECT_EQ(screens->GetCurrentPopupName(), "QuitPopup");
    // A pushed popup without a template must not displace the one showing. It counts as closed
    // straight away, which is why it comes before QuitPopup in the list below.
    screens->PushPopup("DailyWordPopup");
    EXPECT_EQ(screens->GetCurrentPopupName(), "QuitPopup");
    screens->ClosePopup();
    EXPECT_TRUE(screens->IsPopupQueueEmpty());
    EXPECT_FALSE(screens->isShowingPopup());
    EXPECT_EQ(closed, (std::vector<std::string>{"PrivacyPolicyPopup", "NoNetworkPopup", "OfferWallPopup", "DailyWordPopup", "QuitPopup"}));
    screens->OnPopupClosed.Unsubscribe(&handle);
}

TEST_F(ControllerTest, TheOnlyScreenIsNeverPoppedAndThePauseScreenNeedsARun) {
    Frames(1);
    engine::LogCapture log;
    screens->BackToPrevious();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tried to remove the only screen in the stack. You dun goofed."));
    EXPECT_EQ(screens->GetTopScreenName(), "FrontUI");
    // Once the run is over the pause screen is refused.
    game->SetGameManager(true);
    // Must be set before the push, since PushScreen decides there and then whether to take
    // PauseUI.
    endless->isDead = true;
    screens->PushScreen("PauseUI");
    EXPECT_EQ(screens->GetTopScreenName(), "FrontUI");
}

// Menu visits between interstitials: different menus in turn count, one menu again and again does not.
TEST_F(ControllerTest, AlternatingMenusBringAnInterstitialRepeatingOneDoesNot) {
    Frames(1);
    // Advert calls are counted on the simulator, so the test stops here if the host is of another
    // type.
    auto* adverts = dynamic_cast<AdvertSimulator*>(ZorvelSdk::Instance().Host());
    ASSERT_NE(adverts, nullptr);
    auto interstitials = [&] { return std::count(adverts->calls.begin(), adverts->calls.end(), "ShowInterAD"); };
    // The checks compare against this count, so calls made before this point do not matter.
    const auto before = interstitials();
    // Seven visits to the same menu, each going back to FrontUI, must add nothing.
    for (int i = 0; i < 7; ++i) {
        screens->PushScreen("CharacterScreen");
        screens->BackToPrevious();
    }
    EXPECT_EQ(interstitials(), before);
    for (int i = 0; i < 7; ++i) {
        // Even rounds open AchievementUI and odd ones CharacterScreen, so each visit differs from
        // the one before, including the first, which follows the CharacterScreen rounds above.
        screens->PushScreen(i % 2 == 0 ? "AchievementUI" : "CharacterScreen");
        screens->BackToPrevious();
    }
    // At least one more is asked for, so the test does not fix the exact number of visits between
    // two interstitials.
    EXPECT_GE(interstitials(), before + 1);
}

} // namespace
} // namespace lanebound::ui_test
