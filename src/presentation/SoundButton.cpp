/*
 * Shows one of two halves to match the stored sound option and wires each half's click to the
 * handler that flips it.
 */
#include "presentation/SoundButton.h"

#include "profile/Settings.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"

namespace lanebound {

void SoundButton::Start() {
    Show(Settings::optionSound());
    // The half showing "on" switches the sound off, and the other way round.
    const auto bind = [this](engine::GameObject* half, void (SoundButton::*click)()) {
        // A half that is missing or has no UIButton is left unwired, and the other still works.
        if (auto* button = half ? half->GetComponent<engine::UIButton>() : nullptr) {
            button->OnClick.Subscribe([this, click](engine::UIButton&) { (this->*click)(); });
        }
    };
    bind(on, &SoundButton::ClickOFF);
    bind(off, &SoundButton::ClickON);
}

void SoundButton::ClickON() {
    // Stored on a change only; the halves are refreshed either way.
    if (!Settings::optionSound()) Settings::SetOptionSound(true);
    Show(true);
}

void SoundButton::ClickOFF() {
    if (Settings::optionSound()) Settings::SetOptionSound(false);
    Show(false);
}

void SoundButton::Show(bool soundOn) {
    if (on) on->SetActive(soundOn);
    if (off) off->SetActive(!soundOn);
}

} // namespace lanebound
