// The mission popup: a player who has not found the missions after a few runs gets it once on
// the main menu, with the done missions' boxes ticking one a frame.
#include "ui/ScreenFlowScene.h"

#include "missions/TasksData.h"
#include "missions/TasksManager.h"
#include "ui/TaskPopup.h"

#include "engine/ui/UISprite.h"

namespace lanebound::ui_test {
namespace {

using TaskPopupTest = ScreenFlowScene;

TEST_F(TaskPopupTest, FiveRunsWithoutAMissionSetOpenItOnceOnTheMenu) {
    ASSERT_TRUE(TasksData::LoadFiles());
    GameDataInfo& profile = GameDataInfo::Instance();
    profile.hasShowDailyLandingPopup = true; // the daily reward is out of the way
    for (int run = 0; run < 5; ++run) profile.RunCompleted();
    ASSERT_TRUE(profile.ShouldShowMissionPopup());
    TasksManager::Instance().PlayerDidThis(TaskTarget::EarnCoin, 100); // the first mission done

    screens->ShowMainMenu();
    Frames(2);
    ASSERT_EQ(screens->GetCurrentPopupName(), TaskPopup::SCREEN_NAME);
    EXPECT_FALSE(profile.ShouldShowMissionPopup());
    EXPECT_TRUE(profile.HasShownMissionPopup());
    auto* popup = Screen<TaskPopup>(TaskPopup::SCREEN_NAME);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->checkboxes.size(), 3u);
    Frames(3);
    EXPECT_NE(popup->checkboxes[0]->color, popup->checkboxes[1]->color) << "the done mission's box is ticked";
    EXPECT_EQ(popup->checkboxes[1]->color, popup->checkboxes[2]->color);

    // Closed, and the menu shown again: it does not come back.
    screens->ClosePopup();
    screens->PushScreen("FrontUI");
    Frames(2);
    EXPECT_NE(screens->GetCurrentPopupName(), TaskPopup::SCREEN_NAME);
}

} // namespace
} // namespace lanebound::ui_test
