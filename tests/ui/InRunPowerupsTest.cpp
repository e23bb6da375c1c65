// The in-run display's power-up parts: the helmet button (there while a helmet is owned, pressed
// to ride, its ring following the ride) and a timer bar per running power-up, newest on top.
#include "ui/ScreenFlowScene.h"

#include "game/GameStats.h"
#include "powerups/Helmet.h"
#include "profile/Upgrades.h"
#include "ui/HelmetButtonHelp.h"
#include "ui/MainScreen.h"
#include "ui/UIPowerupHandler.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace lanebound::ui_test {
namespace {

class InRunPowerupsTest : public ScreenFlowScene {
protected:
    // The power-ups' times come from the shipped upgrade data.
    InRunPowerupsTest() { Upgrades::LoadFile(); }
    void StartRunByTap() {
        Frames(1);
        Tap(Screen<MainScreen>("FrontUI")->endless);
        ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
        Seconds(1.0f);
    }
    HelmetButtonHelp* Button() { return world().FindObjectOfType<HelmetButtonHelp>(); }
    UIPowerupHandler* Bars() { return world().FindObjectOfType<UIPowerupHandler>(); }
    GameDataInfo& profile() { return GameDataInfo::Instance(); }
};

TEST_F(InRunPowerupsTest, TheHelmetButtonIsThereWhileAHelmetIsOwnedAndStartsARide) {
    profile().SetTutorialCompleted(true);
    profile().SetUpgradeAmount(PropType::helmet, 1);
    StartRunByTap();
    HelmetButtonHelp* button = Button();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->body->ActiveInHierarchy());
    EXPECT_EQ(button->amountLabel->text, "1");
    Tap(button->button);
    Frames(1);
    EXPECT_TRUE(helmet->isActive);
    EXPECT_EQ(button->GetState(), HelmetButtonHelp::State::Using);
    Seconds(1.0f);
    EXPECT_LT(button->coolDownFill->FillAmount(), 1.0f) << "the ring empties with the ride";
    EXPECT_GT(button->coolDownFill->FillAmount(), 0.5f);
    EXPECT_FALSE(button->body->ActiveSelf()) << "the last helmet is worn";
    // A burst fills the ring again, and it empties over the cool-down.
    game->GameManager()->HandleCriticalHit();
    Seconds(1.0f);
    EXPECT_EQ(button->GetState(), HelmetButtonHelp::State::ColdDown);
    EXPECT_LT(button->coolDownFill->FillAmount(), 1.0f);
    EXPECT_TRUE(Until([&] { return button->GetState() == HelmetButtonHelp::State::Normal; }, 8.0f));
}

TEST_F(InRunPowerupsTest, NoHelmetButtonBeforeTheTutorialIsDone) {
    profile().SetTutorialCompleted(false);
    profile().SetUpgradeAmount(PropType::helmet, 3);
    StartRunByTap();
    ASSERT_NE(Button(), nullptr);
    EXPECT_FALSE(Button()->body->ActiveInHierarchy());
}

TEST_F(InRunPowerupsTest, EachRunningPowerUpHasATimerBarNewestOnTop) {
    StartRunByTap();
    GameStats* stats = GameStats::Instance();
    stats->RegisterPowerup(PropType::doubleCoins);
    Seconds(1.0f);
    stats->RegisterPowerup(PropType::coinmagnet);
    Frames(2);
    auto shown = Bars()->Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->label->text, "MAGNET");
    EXPECT_EQ(shown[1]->label->text, "2X COINS");
    EXPECT_GT(shown[0]->root->transform().Position().y, shown[1]->root->transform().Position().y);
    EXPECT_GT(shown[0]->bar->FillAmount(), shown[1]->bar->FillAmount());
    EXPECT_LT(shown[1]->bar->FillAmount(), 1.0f);
    // A power-up that ends takes its bar away.
    stats->ClearPowerups();
    Frames(1);
    EXPECT_TRUE(Bars()->Shown().empty());
}

} // namespace
} // namespace lanebound::ui_test
