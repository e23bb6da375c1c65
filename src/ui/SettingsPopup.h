// The settings popup "SettingsPopup": the best score, the sound and music volumes in steps of a
// tenth, the fullscreen and vsync switches and the keys of every action, as the desktop stores
// them ("Desktop_Fullscreen", "Desktop_VSync", "Desktop_Key_<action>"; the window follows a
// changed switch), with the ways to the controls popup that changes them and to the
// accessibility popup. Everything is kept in
// the engine's settings store.
#pragma once

#include "ui/UIBaseScreen.h"

#include <string>

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class SettingsPopup : public UIBaseScreen {
public:
    static constexpr float VOLUME_STEP = 0.1f;
    static constexpr const char* FULLSCREEN_KEY = "Desktop_Fullscreen";
    static constexpr const char* VSYNC_KEY = "Desktop_VSync";

    void Awake() override;
    // Shows the values as they are stored now.
    void Show() override;

    // Raise or lower a volume by a step (clamped to 0..1), store and apply it.
    void StepSoundVolume(int steps);
    void StepMusicVolume(int steps);
    // Flips a stored switch (missing: the desktop's defaults, windowed with vsync).
    void ToggleSwitch(const char* key);
    // Every action with its keys, one line each.
    static std::string BindingsText();
    void Refresh();

    engine::UILabel* weeklyHighestScoreLbl = nullptr;
    engine::UILabel* soundValueLbl = nullptr;
    engine::UILabel* musicValueLbl = nullptr;
    engine::UILabel* fullscreenValueLbl = nullptr;
    engine::UILabel* vsyncValueLbl = nullptr;
    engine::UILabel* controlsLbl = nullptr;
    engine::UIButton* soundDownButton = nullptr;
    engine::UIButton* soundUpButton = nullptr;
    engine::UIButton* musicDownButton = nullptr;
    engine::UIButton* musicUpButton = nullptr;
    engine::UIButton* fullscreenButton = nullptr;
    engine::UIButton* vsyncButton = nullptr;
    engine::UIButton* controlsButton = nullptr;
    engine::UIButton* accessibilityButton = nullptr;
    engine::UIButton* closeButton = nullptr;
};

} // namespace lanebound
