// The desktop's keys for the screens: P (a gamepad's Start) pauses a run and resumes it from the
// pause screen; Escape (a phone's back key, a gamepad's Back or B) closes the popup in front,
// pauses a run, resumes from the pause screen, leaves a game-over screen for the main menu, goes
// back from any other menu screen to the one below it and, on the main menu, asks before quitting.
// A gamepad that disconnects during a run pauses it. Keys the controls popup takes are left alone.
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class UIScreenController;

class ScreenKeys : public engine::Component {
public:
    static constexpr const char* QUIT_POPUP = "QuitPopup";

    void Update() override;

private:
    // Pauses a run or resumes a paused one; false when neither screen is on top.
    bool TogglePause(UIScreenController& screens);
    void Back(UIScreenController& screens);
};

} // namespace lanebound
