/*
 * Shows stored settings and writes changes straight back, with no copy of the values held in the
 * popup. Clicks wired in Awake lead to small handlers that store one value and then call Refresh,
 * which reads every value again and fills the labels. The player's name travels through a pair of
 * shared callbacks instead of the settings store. The name panel and the settings box take turns:
 * opening one hides the other.
 */
#include "ui/SettingsPopup.h"

#include "presentation/SoundManager.h"
#include "ui/AccessibilityPopup.h"
#include "ui/ControlsPopup.h"
#include "profile/GameDataInfo.h"
#include "profile/Settings.h"
#include "ui/IngameScreen.h"
#include "ui/UIScreenController.h"

#include "engine/scene/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITextField.h"

#include <cmath>

namespace lanebound {

namespace {
// Pairs the end of a stored key name with the word shown for it: "SwipeUp" is looked up as
// "Desktop_Key_SwipeUp" and shown as "Jump". The order of the table is the order of the lines.
struct Binding {
    const char* action;
    const char* what;
};
constexpr Binding BINDINGS[] = {{"SwipeLeft", "Left"},   {"SwipeRight", "Right"}, {"SwipeUp", "Jump"},
                                {"SwipeDown", "Roll"},   {"DoubleTap", "Helmet"}, {"Pause", "Pause"},
                                {"Back", "Back"},        {"Fullscreen", "Fullscreen"}};

// Built on the first call, so the links can be set before any popup exists, and all popups share
// them.
SettingsPopup::NameLinks& Links() {
    static SettingsPopup::NameLinks links;
    return links;
}

engine::SettingsStore* Store() { return engine::SettingsStore::Current(); }

// Rounds to the nearest whole percent instead of cutting off: 0.996 shows as 100%.
std::string Percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%"; }

// The desktop's own defaults when nothing is stored: windowed, vsync on.
bool DefaultOn(const char* key) { return std::string(key) == SettingsPopup::VSYNC_KEY; }

// A missing key and a missing store both give the default, so with nothing stored vsync reads as
// on and fullscreen as off.
bool SwitchOn(const char* key) {
    const engine::SettingsStore* store = Store();
    return store ? store->GetInt(key, DefaultOn(key) ? 1 : 0) != 0 : DefaultOn(key);
}

// A volume between tenths lands on one: 0.72 and one step up gives 7.2 + 1 = 8.2, rounded to 8, so
// 0.8. The result is not limited here: 1.0 and one step up is passed on as 1.1.
float Stepped(float volume, int steps) {
    // Whole tenths, so ten steps always reach the ends.
    return std::round(volume * 10.0f + static_cast<float>(steps)) / 10.0f;
}
} // namespace

// Replaces both callbacks together. A popup already on view keeps its old name text until its next
// Refresh.
void SettingsPopup::SetNameLinks(NameLinks links) { Links() = std::move(links); }

void SettingsPopup::Awake() {
    OnButtonClick(changeNameButton, [this] { OnChangeNameClick(); });
    OnButtonClick(closeNameButton, [this] { OnChangeNameCloseClick(); });
    OnButtonClick(submitNameButton, [this] { SubmitNameClick(); });
    if (inputField) {
        // Return in the field submits, Escape closes the panel.
        inputField->OnSubmit.Subscribe([this](const std::string&) { SubmitNameClick(); });
        inputField->OnCancel.Subscribe([this] { OnChangeNameCloseClick(); });
    }
    OnButtonClick(soundDownButton, [this] { StepSoundVolume(-1); });
    OnButtonClick(soundUpButton, [this] { StepSoundVolume(1); });
    OnButtonClick(musicDownButton, [this] { StepMusicVolume(-1); });
    OnButtonClick(musicUpButton, [this] { StepMusicVolume(1); });
    OnButtonClick(fullscreenButton, [this] { ToggleSwitch(FULLSCREEN_KEY); });
    OnButtonClick(vsyncButton, [this] { ToggleSwitch(VSYNC_KEY); });
    OnButtonClick(controlsButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->PushPopup(ControlsPopup::SCREEN_NAME);
    });
    OnButtonClick(accessibilityButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->PushPopup(AccessibilityPopup::SCREEN_NAME);
    });
    OnButtonClick(closeButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->ClosePopup();
    });
}

void SettingsPopup::Show() {
    UIBaseScreen::Show();
    // The panel may still be open from the last time; closing it also brings the settings box
    // back.
    OnChangeNameCloseClick();
    Refresh();
}

void SettingsPopup::OnChangeNameClick() {
    // Without a panel the settings box must stay, or nothing would be left to show.
    if (!changeNamePanel) return;
    if (settingsBox) settingsBox->SetActive(false);
    changeNamePanel->SetActive(true);
    if (inputField) {
        inputField->SetText(Links().name ? Links().name() : "");
        inputField->Focus();
    }
}

// Also called by Show and by every submit, so it must work when the panel is already closed.
void SettingsPopup::OnChangeNameCloseClick() {
    if (inputField) inputField->Blur();
    if (changeNamePanel) changeNamePanel->SetActive(false);
    if (settingsBox) settingsBox->SetActive(true);
}

bool SettingsPopup::NamePanelShown() const { return changeNamePanel && changeNamePanel->ActiveSelf(); }

std::string SettingsPopup::Trimmed(const std::string& text) {
    const char* const SPACE = " \t\r\n";
    const std::size_t first = text.find_first_not_of(SPACE);
    // Text of nothing but spaces has to leave here, since substr with npos as its start would
    // throw.
    if (first == std::string::npos) return "";
    // Both ends are indexes of kept characters, hence the + 1: "  a b " has first 2 and last 4, so
    // three characters, "a b", remain and the inner space is kept.
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

void SettingsPopup::SubmitNameClick() {
    // Read before the panel closes, so that blurring the field cannot affect what is submitted.
    const std::string name = Trimmed(inputField ? inputField->Text() : "");
    OnChangeNameCloseClick();
    // An empty name is dropped without a message and the old one stays.
    if (!name.empty() && Links().store) Links().store(name);
    Refresh();
}

void SettingsPopup::StepSoundVolume(int steps) {
    Settings::SetSoundVolume(Stepped(Settings::SoundVolume(), steps));
    Refresh();
}

void SettingsPopup::StepMusicVolume(int steps) {
    Settings::SetMusicVolume(Stepped(Settings::MusicVolume(), steps));
    // Comes after the new volume is stored, as the call is given no value of its own.
    if (SoundManager* sounds = SoundManager::Instance()) sounds->ApplyMusicVolume();
    Refresh();
}

void SettingsPopup::ToggleSwitch(const char* key) {
    // Flips the value as shown, default included: with nothing stored, the first press writes 0
    // for vsync and 1 for fullscreen. Without a store nothing changes.
    if (engine::SettingsStore* store = Store()) store->SetInt(key, SwitchOn(key) ? 0 : 1);
    Refresh();
}

std::string SettingsPopup::BindingsText() {
    const engine::SettingsStore* store = Store();
    std::string text;
    for (const Binding& binding : BINDINGS) {
        const std::string keys = store ? store->GetString(std::string("Desktop_Key_") + binding.action, "") : "";
        // The break goes in front of every line but the first, so the text does not end in an
        // empty line.
        if (!text.empty()) text += "\n";
        // An action with no stored keys still gets its line, for example "Jump: -".
        text += std::string(binding.what) + ": " + (keys.empty() ? "-" : keys);
    }
    return text;
}

// Each label is optional, so a layout may leave some out.
void SettingsPopup::Refresh() {
    if (playerNameLbl) playerNameLbl->text = Links().name ? Links().name() : "";
    if (weeklyHighestScoreLbl) {
        weeklyHighestScoreLbl->text = "BEST " + IngameScreen::FormatScore(GameDataInfo::Instance().highestScore());
    }
    if (soundValueLbl) soundValueLbl->text = Percent(Settings::SoundVolume());
    if (musicValueLbl) musicValueLbl->text = Percent(Settings::MusicVolume());
    if (fullscreenValueLbl) fullscreenValueLbl->text = SwitchOn(FULLSCREEN_KEY) ? "ON" : "OFF";
    if (vsyncValueLbl) vsyncValueLbl->text = SwitchOn(VSYNC_KEY) ? "ON" : "OFF";
    if (controlsLbl) controlsLbl->text = BindingsText();
}

} // namespace lanebound
