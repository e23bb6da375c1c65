#include "ui/SaveMeCancelButton.h"

#include "game/Revive.h"
#include "game/SaveMeManager.h"
#include "ui/SaveMePopup.h"
#include "ui/UIScreenController.h"

namespace lanebound {

namespace {
// The button answers only once this much of the offer is left.
constexpr float CANCEL_FROM_TIME_LEFT = 9.0f;
} // namespace

void SaveMeCancelButton::OnClick() {
    if (!saveMePopup || saveMePopup->timeLeft >= CANCEL_FROM_TIME_LEFT) return;
    CloseSaveMe();
}

void SaveMeCancelButton::CloseSaveMe() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->RemovePopup(SaveMePopup::SCREEN_NAME);
    if (SaveMePopup* popup = SaveMePopup::Instance()) popup->Hide();
    if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
    SaveMeManager::ResetSaveMeForNewRun();
}

} // namespace lanebound
