/*
 * Wires the two buttons: quit asks the world to end the game, stay closes the popup in front.
 */
#include "ui/QuitPopup.h"

#include "ui/UIScreenController.h"

#include "engine/scene/World.h"

namespace lanebound {

void QuitPopup::Awake() {
    OnButtonClick(quitButton, [this] { world().RequestQuit(); });
    OnButtonClick(stayButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->ClosePopup();
    });
}

} // namespace lanebound
