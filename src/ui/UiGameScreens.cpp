/*
 * Passes the game's screen requests on to the controller, popup, in-run display or reward
 * dispatcher that carries them out. Requests that need the screen controller do nothing when there
 * is none.
 */
#include "ui/UiGameScreens.h"

#include "ui/IngameScreen.h"
#include "ui/SaveMePopup.h"
#include "ui/UIScreenController.h"

namespace lanebound {

UiGameScreens& UiGameScreens::Shared() {
    // Built on the first call and kept until the program ends, so the pointer handed to
    // GameScreens::Set stays valid.
    static UiGameScreens shared;
    return shared;
}

void UiGameScreens::ShowMainMenu() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->ShowMainMenu();
}

bool UiGameScreens::PauseScreenOnTop() const {
    const UIScreenController* screens = UIScreenController::Instance();
    // Without a controller the answer is false.
    return screens && screens->GetTopScreenName() == "PauseUI";
}

void UiGameScreens::RaceGameOver() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->RaceGameOverTriggered();
}

void UiGameScreens::EndlessGameOver() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->EndlessGameOverTriggered();
}

void UiGameScreens::ReleaseGetButton() { UIScreenController::isGetBtnPressed = false; }

void UiGameScreens::OfferSaveMe() { SaveMePopup::Offer(); }

void UiGameScreens::CountInAfterRevive(Game& game) { IngameScreen::CountInAfterRevive(game); }

engine::Routine UiGameScreens::PayAdvertRewardLater(int rewardId) { return _advertRewards.DispatchLater(rewardId); }

} // namespace lanebound
