// The save-me offer's cancel button: declines the revive, except during the offer's first second
// (a tap meant for the run must not throw the offer away).
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class SaveMePopup;

class SaveMeCancelButton : public engine::Component {
public:
    // The button answers only once this much of the offer is left.
    static constexpr float CANCEL_FROM_TIME_LEFT = 9.0f;

    // Ignored while more than 9 s of the offer are left; otherwise declines it.
    void OnClick();
    // Declines: the offer closes, the game-over flow starts and the price goes back to 1.
    static void CloseSaveMe();

    SaveMePopup* saveMePopup = nullptr;
};

} // namespace lanebound
