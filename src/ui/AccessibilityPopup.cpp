/*
 * Each click handler changes one stored setting and then calls Refresh, which reads all the shown
 * values back from Settings. The labels therefore show what the store holds, not what the click
 * asked for. Show calls Refresh too, so a setting changed while the popup was closed appears
 * correctly on opening.
 */
#include "ui/AccessibilityPopup.h"

#include "profile/Settings.h"
#include "ui/UIScreenController.h"

#include "engine/ui/UILabel.h"

#include <string>

namespace lanebound {

namespace {
const char* OnOff(bool on) { return on ? "ON" : "OFF"; }
} // namespace

void AccessibilityPopup::Awake() {
    OnButtonClick(reducedMotionButton, [this] {
        Settings::SetReducedMotion(!Settings::ReducedMotion());
        Refresh();
    });
    OnButtonClick(slowSpeedButton, [this] {
        Settings::SetSlowSpeed(!Settings::SlowSpeed());
        Refresh();
    });
    OnButtonClick(keepHintsButton, [this] {
        Settings::SetKeepHints(!Settings::KeepHints());
        Refresh();
    });
    OnButtonClick(hudTextScaleDownButton, [this] {
        // Steps from the stored percent, not from the label's text. A value that the store
        // adjusted would be shown as adjusted.
        Settings::SetHudTextScalePercent(Settings::HudTextScalePercent() - Settings::HUD_TEXT_SCALE_STEP);
        Refresh();
    });
    OnButtonClick(hudTextScaleUpButton, [this] {
        Settings::SetHudTextScalePercent(Settings::HudTextScalePercent() + Settings::HUD_TEXT_SCALE_STEP);
        Refresh();
    });
    OnButtonClick(closeButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->ClosePopup();
    });
}

void AccessibilityPopup::Show() {
    UIBaseScreen::Show();
    Refresh();
}

void AccessibilityPopup::Refresh() {
    // A label that was not assigned is skipped, and the others are still updated.
    if (reducedMotionLbl) reducedMotionLbl->text = OnOff(Settings::ReducedMotion());
    if (slowSpeedLbl) slowSpeedLbl->text = OnOff(Settings::SlowSpeed());
    if (keepHintsLbl) keepHintsLbl->text = OnOff(Settings::KeepHints());
    if (hudTextScaleLbl) hudTextScaleLbl->text = std::to_string(Settings::HudTextScalePercent()) + "%";
}

} // namespace lanebound
