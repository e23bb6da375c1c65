// The no-network notice shows above the popup it interrupts and closes itself after 1.5 s of real
// time, even while the game is paused; the popup behind it comes back.
#include "ui/ScreenFlowScene.h"

#include "ui/NoNetworkPopup.h"

#include "engine/core/Time.h"
#include "engine/ui/UIPanel.h"

namespace lanebound::ui_test {
namespace {

using NoNetworkPopupTest = ScreenFlowScene;

TEST_F(NoNetworkPopupTest, ClosesItselfAfterARealTimeWaitWhilePaused) {
    Frames(1);
    screens->QueuePopup("SaveMePopup");
    engine::Time::SetTimeScale(0.0f);
    screens->PushPopup(NoNetworkPopup::SCREEN_NAME);
    auto* popup = Screen<NoNetworkPopup>(NoNetworkPopup::SCREEN_NAME);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isActive());
    EXPECT_EQ(popup->transform().Parent(), screens->popupAnchor);
    EXPECT_EQ(screens->GetCurrentPopupName(), NoNetworkPopup::SCREEN_NAME);
    Seconds(1.4f);
    EXPECT_EQ(screens->GetCurrentPopupName(), NoNetworkPopup::SCREEN_NAME);
    Seconds(0.2f);
    EXPECT_EQ(screens->GetCurrentPopupName(), "SaveMePopup");
    EXPECT_FALSE(popup->isActive());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(NoNetworkPopupTest, APushedPopupIsRaisedAboveTheScreenBelow) {
    Frames(1);
    screens->PushScreen("PauseUI");
    screens->GetScreenFromCache("PauseUI")->gameObject().GetComponent<engine::UIPanel>()->depth = 30;
    screens->PushPopup(NoNetworkPopup::SCREEN_NAME);
    EXPECT_EQ(Screen<NoNetworkPopup>(NoNetworkPopup::SCREEN_NAME)->gameObject().GetComponent<engine::UIPanel>()->depth, 31);
}

} // namespace
} // namespace lanebound::ui_test
