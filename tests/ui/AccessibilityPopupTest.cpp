// The accessibility popup from the settings: each switch flips, is stored and shows its state; a
// run at the slower speed says so on its game-over screen; the controls hint shows on the tutorial
// track and, kept on, in every run; the HUD and text scale steps between its ends, is stored and
// the interface takes it on at once.
#include "ui/ScreenFlowScene.h"

#include "profile/Settings.h"
#include "track/Track.h"
#include "ui/AccessibilityPopup.h"
#include "ui/GameOverScreen.h"
#include "ui/IngameScreen.h"
#include "ui/MainScreen.h"
#include "ui/SettingsPopup.h"

#include "engine/storage/SettingsStore.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"

namespace lanebound::ui_test {
namespace {

class AccessibilityPopupTest : public ScreenFlowScene {
protected:
    ~AccessibilityPopupTest() override {
        Settings::SetReducedMotion(false);
        Settings::SetSlowSpeed(false);
        Settings::SetKeepHints(false);
        Settings::SetHudTextScalePercent(Settings::MIN_HUD_TEXT_SCALE);
    }
    void StartRun() {
        Tap(Screen<MainScreen>("FrontUI")->endless);
        ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
        Seconds(0.5f);
    }
};

TEST_F(AccessibilityPopupTest, EachSwitchFlipsIsStoredAndShown) {
    Frames(1);
    Tap(Screen<MainScreen>("FrontUI")->transform().Find("Footer/Settings")->gameObject().GetComponent<engine::UIButton>());
    Tap(Screen<SettingsPopup>("SettingsPopup")->accessibilityButton);
    ASSERT_EQ(screens->GetCurrentPopupName(), AccessibilityPopup::SCREEN_NAME);
    AccessibilityPopup* popup = Screen<AccessibilityPopup>(AccessibilityPopup::SCREEN_NAME);
    const engine::SettingsStore& store = world().Get<engine::SettingsStore>();
    const struct {
        engine::UIButton* button;
        engine::UILabel* label;
        const char* key;
        bool (*value)();
    } switches[] = {
        {popup->reducedMotionButton, popup->reducedMotionLbl, "Option_ReducedMotion", &Settings::ReducedMotion},
        {popup->slowSpeedButton, popup->slowSpeedLbl, "Option_SlowSpeed", &Settings::SlowSpeed},
        {popup->keepHintsButton, popup->keepHintsLbl, "Option_KeepHints", &Settings::KeepHints},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.key);
        ASSERT_NE(s.button, nullptr);
        EXPECT_EQ(s.label->text, "OFF");
        Tap(s.button);
        EXPECT_EQ(s.label->text, "ON");
        EXPECT_EQ(store.GetInt(s.key, -1), 1);
        EXPECT_TRUE(s.value());
        Tap(s.button);
        EXPECT_EQ(store.GetInt(s.key, -1), 0);
        EXPECT_FALSE(s.value());
    }
    Tap(popup->closeButton);
    EXPECT_EQ(screens->GetCurrentPopupName(), "SettingsPopup");
}

TEST_F(AccessibilityPopupTest, ASlowRunSaysSoAtGameOverAndHintsFollowTheTutorialOrTheSwitch) {
    Frames(1);
    Settings::SetSlowSpeed(true);
    StartRun();
    IngameScreen* ingame = Screen<IngameScreen>("IngameUI");
    ASSERT_NE(ingame->hintsLabel, nullptr);
    EXPECT_EQ(ingame->hintsLabel->text, "JUMP UP/W   ROLL DOWN/S\nMOVE LEFT/A   RIGHT/D\nHELMET SPACE");
    EXPECT_EQ(ingame->hintsLabel->gameObject().ActiveSelf(), Track::Instance()->IsRunningOnTutorialTrack());
    Settings::SetKeepHints(true);
    Frames(1);
    EXPECT_TRUE(ingame->hintsLabel->gameObject().ActiveInHierarchy());
    Settings::SetKeepHints(false);
    Frames(1);
    EXPECT_EQ(ingame->hintsLabel->gameObject().ActiveSelf(), Track::Instance()->IsRunningOnTutorialTrack());

    character->NotifyOnCriticalHit(BasePlayer::CriticalHitType::HitObstacle);
    ASSERT_TRUE(Until([&] { return screens->GetTopScreenName() == "EndlessGameoverUI"; }, 10.0f));
    GameOverScreen* over = Screen<GameOverScreen>("EndlessGameoverUI");
    ASSERT_NE(over->slowSpeedLabel, nullptr);
    EXPECT_TRUE(over->slowSpeedLabel->gameObject().ActiveInHierarchy());
    // The next run, at full speed, does not say so.
    Settings::SetSlowSpeed(false);
    // The new best's celebration first.
    for (int i = 0; i < 5 && !screens->IsPopupQueueEmpty(); ++i) screens->ClosePopup();
    Frames(2);
    Tap(over->playAgainButton);
    ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
    Seconds(0.5f);
    character->NotifyOnCriticalHit(BasePlayer::CriticalHitType::HitObstacle);
    ASSERT_TRUE(Until([&] { return screens->GetTopScreenName() == "EndlessGameoverUI"; }, 10.0f));
    EXPECT_FALSE(over->slowSpeedLabel->gameObject().ActiveSelf());
}

TEST_F(AccessibilityPopupTest, TheHudAndTextScaleStepsIsStoredAndTakesEffectAtOnce) {
    Frames(1);
    screens->PushPopup(AccessibilityPopup::SCREEN_NAME);
    Frames(1);
    AccessibilityPopup* popup = Screen<AccessibilityPopup>(AccessibilityPopup::SCREEN_NAME);
    ASSERT_NE(popup->hudTextScaleUpButton, nullptr);
    ASSERT_NE(popup->hudTextScaleDownButton, nullptr);
    const engine::SettingsStore& store = world().Get<engine::SettingsStore>();
    engine::UIRoot* root = popup->gameObject().GetComponentInParent<engine::UIRoot>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(popup->hudTextScaleLbl->text, "100%");
    // Up past the top end and down past the bottom one: each step shows, is stored and applies
    // on the next frame; the ends hold.
    const struct {
        engine::UIButton* button;
        int percent;
    } steps[] = {{popup->hudTextScaleUpButton, 125}, {popup->hudTextScaleUpButton, 150}, {popup->hudTextScaleUpButton, 175},
                 {popup->hudTextScaleUpButton, 200}, {popup->hudTextScaleUpButton, 200}, {popup->hudTextScaleDownButton, 175},
                 {popup->hudTextScaleDownButton, 150}, {popup->hudTextScaleDownButton, 125}, {popup->hudTextScaleDownButton, 100},
                 {popup->hudTextScaleDownButton, 100}};
    for (const auto& step : steps) {
        Tap(step.button);
        Frames(1);
        SCOPED_TRACE(step.percent);
        EXPECT_EQ(popup->hudTextScaleLbl->text, std::to_string(step.percent) + "%");
        EXPECT_EQ(store.GetInt("Option_HudTextScale", -1), step.percent);
        // The headless window is a normal one: the setting is the text scale itself.
        EXPECT_FLOAT_EQ(root->textScale, step.percent / 100.0f);
    }
}

} // namespace
} // namespace lanebound::ui_test
