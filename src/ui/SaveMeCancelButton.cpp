/*
 * Declining takes the same steps as the clock running out; CloseSaveMe itself has no time check,
 * so a direct call declines at once.
 */
#include "ui/SaveMeCancelButton.h"

#include "game/Revive.h"
#include "game/SaveMeManager.h"
#include "ui/SaveMePopup.h"
#include "ui/UIScreenController.h"

namespace lanebound {

void SaveMeCancelButton::OnClick() {
    // The comparison is strict: at exactly 9.0 s left the tap is still ignored.
    if (!saveMePopup || !saveMePopup->CancelTakesTaps()) return;
    CloseSaveMe();
}

void SaveMeCancelButton::CloseSaveMe() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->RemovePopup(SaveMePopup::SCREEN_NAME);
    if (SaveMePopup* popup = SaveMePopup::Instance()) popup->Hide();
    if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
    SaveMeManager::ResetSaveMeForNewRun();
}

} // namespace lanebound
