// The rating prompt "RatingPopup" the game-over screen puts in front on its days: rate opens the
// store page and remembers that the player rated; later just closes it.
#pragma once

#include "ui/UIBaseScreen.h"

namespace engine {
class UIButton;
}

namespace lanebound {

class RatingPopup : public UIBaseScreen {
public:
    void Awake() override;
    // Closes the popup, opens the store page and records the rating.
    void OkClicked();

    engine::UIButton* rateButton = nullptr;
    engine::UIButton* laterButton = nullptr;
};

} // namespace lanebound
