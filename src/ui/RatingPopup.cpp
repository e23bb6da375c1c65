/*
 * Wires the two buttons: both close the current popup, but just the rate path goes on to the store
 * and sets the rated flag.
 */
#include "ui/RatingPopup.h"

#include "platform/ZorvelSdk.h"
#include "profile/GameDataInfo.h"
#include "ui/UIScreenController.h"

namespace lanebound {

void RatingPopup::Awake() {
    OnButtonClick(rateButton, [this] { OkClicked(); });
    OnButtonClick(laterButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->ClosePopup();
    });
}

void RatingPopup::OkClicked() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->ClosePopup();
    ZorvelSdk::Instance().Rate();
    // Set as soon as the store was asked for; no result of Rate is looked at.
    GameDataInfo::Instance().SetHasRated(true);
}

} // namespace lanebound
