/*
 * Closes itself on a background tap, then cancels the pull only if RankScreen is the top screen
 * after the popup is removed, so closing it elsewhere leaves the pull's state alone.
 */
#include "ranking/RankLoadingPopup.h"

#include "ranking/RankScreen.h"
#include "ui/UIScreenController.h"

namespace lanebound {

void RankLoadingPopup::Awake() { OnButtonClick(background, [this] { Close(); }); }

void RankLoadingPopup::Close() {
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return;
    screens->RemovePopup(RankScreen::LOADING_POPUP);
    if (screens->GetTopScreenName() == RankScreen::SCREEN_NAME) {
        if (auto* rank = dynamic_cast<RankScreen*>(screens->GetScreenFromCache(RankScreen::SCREEN_NAME))) rank->CancelLoad();
    }
}

} // namespace lanebound
