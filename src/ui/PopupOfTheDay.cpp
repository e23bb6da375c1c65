/*
 * Picks at most one thing to show per call, testing the candidates in a fixed order and recording
 * each showing in the profile. The caller's flag and the profile's flags together decide whether a
 * later call shows anything more.
 */
#include "ui/PopupOfTheDay.h"

#include "profile/GameDataInfo.h"
#include "profile/ProfileClock.h"
#include "profile/ProfileText.h"
#include "ui/DailyRewardsPopup.h"
#include "ui/HelmetPopup.h"
#include "ui/TaskPopup.h"
#include "ui/UIScreenController.h"

#include <chrono>

namespace lanebound {

int PopupOfTheDay::DaysSinceInstall() {
    // Both sides are dates without a time of day, so installing at 23:50 UTC and opening at 00:10
    // gives 1, not 0.
    const auto installed = ProfileText::DateOnly(GameDataInfo::Instance().firstInstallDate());
    return static_cast<int>(std::chrono::duration_cast<std::chrono::days>(ProfileClock::UtcToday() - installed).count());
}

void PopupOfTheDay::Choose(bool& chosen) {
    UIScreenController* screens = UIScreenController::Instance();
    if (chosen || !screens) return;
    GameDataInfo& profile = GameDataInfo::Instance();
    // This branch leaves `chosen` as it was, so a later call can still reach the day popups.
    if (profile.CheckCanShowHelmetPopup()) {
        screens->QueuePopup(HelmetPopup::SCREEN_NAME);
        profile.HasShowHelmetPopup();
        return;
    }
    // The day of installing is left to the game itself.
    if (DaysSinceInstall() < 1) return;
    if (profile.shouldShowDailyLandingPopup && !profile.hasShowDailyLandingPopup) {
        screens->QueuePopup(DailyRewardsPopup::SCREEN_NAME);
        // Both flags change together with the queueing; otherwise the next menu would find this
        // popup due again.
        profile.shouldShowDailyLandingPopup = false;
        profile.hasShowDailyLandingPopup = true;
        chosen = true;
    } else if (profile.ShouldShowMissionPopup() && !profile.HasShownMissionPopup()) {
        screens->QueuePopup(TaskPopup::SCREEN_NAME);
        profile.SetHasShownMissionPopup(true);
        profile.SetShouldShowMissionPopup(false);
        chosen = true;
    } else if (profile.ShouldShownPlayerMenuPopup() && !profile.HasShownPlayerMenuPopup()) {
        screens->PushScreen("CharacterScreen");
        profile.SetHasShownPlayerMenuPopup(true);
        profile.SetShouldShownPlayerMenuPopup(false);
        chosen = true;
    }
}

} // namespace lanebound
