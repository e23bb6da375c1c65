// The free-video popup "WatchVideoPopup" the gift box opens: watch a rewarded video for a random
// free gift (coins or gems, paid by the reward dispatch), or close it.
#pragma once

#include "ui/UIBaseScreen.h"

namespace engine {
class UIButton;
}

namespace lanebound {

class WatchFreeViewPopup : public UIBaseScreen {
public:
    void Awake() override;
    // Without network "NoNetworkPopup" in front; with a video ready it is requested (reward id 0)
    // and the popup closes for the gift to show; otherwise the network-error notice, and it closes.
    void OnFreeViewClick();

    engine::UIButton* watchButton = nullptr;
    engine::UIButton* closeButton = nullptr;
};

} // namespace lanebound
