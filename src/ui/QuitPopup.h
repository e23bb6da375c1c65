// The popup "QuitPopup" that the back key opens on the main menu: quit ends the game (the
// profile is saved on the way out), stay closes it.
#pragma once

#include "ui/UIBaseScreen.h"

namespace engine {
class UIButton;
}

namespace lanebound {

class QuitPopup : public UIBaseScreen {
public:
    void Awake() override;

    engine::UIButton* quitButton = nullptr;
    engine::UIButton* stayButton = nullptr;
};

} // namespace lanebound
