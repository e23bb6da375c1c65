// The self-closing no-network notice.
#include "ui/NoNetworkPopup.h"

#include "ui/UIScreenController.h"

#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"

namespace lanebound {

void NoNetworkPopup::Show() {
    UIBaseScreen::Show();
    _shownFor = 0.0f;
    if (background) background->alpha = BACKGROUND_ALPHA;
}

void NoNetworkPopup::Update() {
    _shownFor += engine::Time::UnscaledDeltaTime();
    if (_shownFor < duartion) return;
    UIScreenController* screens = UIScreenController::Instance();
    // Only while it is the popup in front: closing the head otherwise would close someone else's.
    if (screens && screens->GetCurrentPopupName() == SCREEN_NAME) screens->ClosePopup();
}

} // namespace lanebound
