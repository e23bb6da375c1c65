// The popup "NoNetworkPopup": a short notice that closes itself after 1.5 s of real time, so it
// also goes away while the game is paused.
#pragma once

#include "ui/UIBaseScreen.h"

namespace engine {
class UISprite;
}

namespace lanebound {

class NoNetworkPopup : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "NoNetworkPopup";
    static constexpr float BACKGROUND_ALPHA = 0.8f;

    // Starts the real-time wait.
    void Show() override;
    // Closes the popup once it has been up for `duartion` seconds of real time.
    void Update() override;

    engine::UISprite* background = nullptr;
    float duartion = 1.5f;

private:
    float _shownFor = 0.0f;
};

} // namespace lanebound
