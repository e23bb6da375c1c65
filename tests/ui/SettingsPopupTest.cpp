// The settings popup from the main menu's footer: volumes step by tenths and stay in 0..1, the
// switches flip the desktop's stored values, the keys of every action are listed, and all of it
// is kept in the settings store.
#include "ui/ScreenFlowScene.h"

#include "profile/Settings.h"
#include "ui/MainScreen.h"
#include "ui/SettingsPopup.h"

#include "engine/audio/AudioListener.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UILabel.h"

#include <algorithm>

namespace lanebound::ui_test {
namespace {

using SettingsPopupTest = ScreenFlowScene;

// Frames(1) has to run before the first tap, as the test looks FrontUI up in the cache without
// pushing it. The popup is opened through the real footer button, so that wiring is tested too.
TEST_F(SettingsPopupTest, VolumesAndSwitchesAreStoredAndShown) {
    Frames(1);
    Tap(Screen<MainScreen>("FrontUI")->transform().Find("Footer/Settings")->gameObject().GetComponent<engine::UIButton>());
    ASSERT_EQ(screens->GetCurrentPopupName(), "SettingsPopup");
    SettingsPopup* settings = Screen<SettingsPopup>("SettingsPopup");
    ASSERT_NE(settings, nullptr);
    engine::SettingsStore& store = world().Get<engine::SettingsStore>();
    // These setters are called while the popup is already open, so Refresh has to follow for the
    // labels to show the new values. 1.0 and 0.2 are picked to reach both ends of the range within
    // a few taps.
    Settings::SetSoundVolume(1.0f);
    Settings::SetMusicVolume(0.2f);
    settings->Refresh();
    EXPECT_EQ(settings->soundValueLbl->text, "100%");

    // Two steps down: 1.0, 0.9, 0.8. Label, store and listener must all agree, and the -1 fallback
    // would give away a key that was never written.
    Tap(settings->soundDownButton);
    Tap(settings->soundDownButton);
    EXPECT_EQ(settings->soundValueLbl->text, "80%");
    EXPECT_FLOAT_EQ(store.GetFloat("Option_SoundVolume", -1.0f), 0.8f);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.8f);
    // Up from 0.8: 0.9, 1.0, and the third tap must stay at 1.0.
    Tap(settings->soundUpButton);
    Tap(settings->soundUpButton);
    Tap(settings->soundUpButton);
    EXPECT_EQ(settings->soundValueLbl->text, "100%");
    // 0.2 reaches zero on the second tap; the other two must leave it there and not store a
    // negative.
    for (int i = 0; i < 4; ++i) Tap(settings->musicDownButton);
    EXPECT_EQ(settings->musicValueLbl->text, "0%");
    EXPECT_FLOAT_EQ(store.GetFloat("Option_MusicVolume", -1.0f), 0.0f);

    // The switches start from the defaults, fullscreen off and vsync on, so one tap on each must
    // store 1 and 0.
    EXPECT_EQ(settings->fullscreenValueLbl->text, "OFF");
    EXPECT_EQ(settings->vsyncValueLbl->text, "ON");
    Tap(settings->fullscreenButton);
    Tap(settings->vsyncButton);
    EXPECT_EQ(store.GetInt(SettingsPopup::FULLSCREEN_KEY, -1), 1);
    EXPECT_EQ(store.GetInt(SettingsPopup::VSYNC_KEY, -1), 0);
    EXPECT_EQ(settings->fullscreenValueLbl->text, "ON");
    EXPECT_EQ(settings->vsyncValueLbl->text, "OFF");

    Tap(settings->closeButton);
    EXPECT_TRUE(screens->IsPopupQueueEmpty());
}

// The sound switch beside the sound volume: the half shown is the option's state, a click on it
// switches the sound over (stored, heard at once).
TEST_F(SettingsPopupTest, TheSoundSwitchShowsAndFlipsTheSoundOption) {
    Settings::SetOptionSound(true);
    Frames(1);
    screens->PushPopup("SettingsPopup");
    SettingsPopup* settings = Screen<SettingsPopup>("SettingsPopup");
    ASSERT_NE(settings, nullptr);
    Frames(2);
    engine::Transform* on = settings->transform().Find("Box/SoundSwitch/On");
    engine::Transform* off = settings->transform().Find("Box/SoundSwitch/Off");
    ASSERT_TRUE(on && off);
    // Fatal, because the tap below lands on this half's place on the canvas and needs it showing.
    ASSERT_TRUE(on->gameObject().ActiveSelf());
    EXPECT_FALSE(off->gameObject().ActiveSelf());
    Tap(on->gameObject().GetComponent<engine::UIButton>());
    EXPECT_FALSE(Settings::optionSound());
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
    EXPECT_FALSE(on->gameObject().ActiveSelf());
    ASSERT_TRUE(off->gameObject().ActiveSelf());
    Tap(off->gameObject().GetComponent<engine::UIButton>());
    EXPECT_TRUE(Settings::optionSound());
    // Only above zero is asked, as this test never sets the volume itself.
    EXPECT_GT(engine::AudioListener::Volume(), 0.0f);
    EXPECT_TRUE(on->gameObject().ActiveSelf());
}

TEST_F(SettingsPopupTest, TheControlsListEveryActionsStoredKeys) {
    engine::SettingsStore& store = world().Get<engine::SettingsStore>();
    // Both keys are written before BindingsText is called. It is static, so no popup is opened
    // here.
    store.SetString("Desktop_Key_SwipeUp", "Up,W");
    store.SetString("Desktop_Key_Pause", "P");
    const std::string text = SettingsPopup::BindingsText();
    EXPECT_NE(text.find("Jump: Up,W"), std::string::npos) << text;
    EXPECT_NE(text.find("Pause: P"), std::string::npos) << text;
    // An action with no stored keys is still listed, with a dash.
    EXPECT_NE(text.find("Helmet: -"), std::string::npos) << text;
    // Counts line breaks, so adding or removing an action's line changes this number.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
}

TEST(SettingsVolumes, StoredValuesOutsideTheRangeAreClamped) {
    // One value below the range, one inside it and one above.
    for (float v : {-3.0f, 0.4f, 7.0f}) {
        Settings::SetMusicVolume(v);
        EXPECT_GE(Settings::MusicVolume(), 0.0f);
        EXPECT_LE(Settings::MusicVolume(), 1.0f);
    }
}

} // namespace
} // namespace lanebound::ui_test
