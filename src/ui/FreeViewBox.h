// The free-video gift box of the main menu: out of sight at first and during runs, it drops in
// after `wait` seconds of an idle main menu (scene loaded, the game in the top menu, the menu on
// top, no popup queued). Tapping it while the menu is on top with no popup opens
// "WatchVideoPopup". A run's intro hides it again and restarts the wait.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class UIButton;
}

namespace lanebound {

class FreeViewBox : public engine::Component {
public:
    static constexpr const char* WATCH_VIDEO_POPUP = "WatchVideoPopup";

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // A run starts: out of sight, the wait starts over.
    void OnIntroRun();
    // The box was tapped.
    void OnClick();
    bool IsShown() const { return isShow; }

    // Seconds of idle menu before the box drops in.
    float wait = 8.0f;
    // The part that shows (the tappable box); the component's object keeps running.
    engine::UIButton* box = nullptr;

private:
    void SetShown(bool shown);

    bool isShow = false;
    float time = 0.0f;
    engine::EventHandle _introHandle = 0;
    engine::EventHandle _clickHandle = 0;
};

} // namespace lanebound
