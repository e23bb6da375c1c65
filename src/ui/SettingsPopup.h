// The settings popup "SettingsPopup": the player's name on the top list (changed in its name
// panel: typed, trimmed, at most 12 characters, saved at once), the best score, the sound switch
// and the sound and music volumes in steps of a
// tenth, the fullscreen and vsync switches and the keys of every action, as the desktop stores
// them ("Desktop_Fullscreen", "Desktop_VSync", "Desktop_Key_<action>"; the window follows a
// changed switch), with the ways to the controls popup that changes them and to the
// accessibility popup. Everything is kept in
// the engine's settings store.
#pragma once

#include "ui/UIBaseScreen.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UITextField;
} // namespace engine

namespace lanebound {

class SettingsPopup : public UIBaseScreen {
public:
    static constexpr float VOLUME_STEP = 0.1f;
    static constexpr const char* FULLSCREEN_KEY = "Desktop_Fullscreen";
    static constexpr const char* VSYNC_KEY = "Desktop_VSync";

    // The top-run record's player name, read and stored by the top list that owns it.
    struct NameLinks {
        std::function<std::string()> name;
        // Stores the name (cut to its 12 characters) and saves the record at once.
        std::function<void(const std::string&)> store;
    };
    static void SetNameLinks(NameLinks links);

    void Awake() override;
    // Shows the values as they are stored now; the name panel is closed.
    void Show() override;

    // The name panel opens with the current name in its field, ready for typing.
    void OnChangeNameClick();
    void OnChangeNameCloseClick();
    // Closes the panel; a name that is not empty once trimmed becomes the player's name.
    void SubmitNameClick();
    bool NamePanelShown() const;
    // Spaces, tabs and line breaks off both ends.
    static std::string Trimmed(const std::string& text);

    // Raise or lower a volume by a step (clamped to 0..1), store and apply it.
    void StepSoundVolume(int steps);
    void StepMusicVolume(int steps);
    // Flips a stored switch (missing: the desktop's defaults, windowed with vsync).
    void ToggleSwitch(const char* key);
    // Every action with its keys, one line each.
    static std::string BindingsText();
    void Refresh();

    engine::UILabel* playerNameLbl = nullptr;
    engine::UIButton* changeNameButton = nullptr;
    // The name panel; the settings box hides while it is open.
    engine::GameObject* changeNamePanel = nullptr;
    engine::GameObject* settingsBox = nullptr;
    engine::UITextField* inputField = nullptr;
    engine::UIButton* submitNameButton = nullptr;
    engine::UIButton* closeNameButton = nullptr;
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
