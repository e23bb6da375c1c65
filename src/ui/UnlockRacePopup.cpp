/*
 * Fills the race lock text from the profile's run coins on each show, and lets the play button
 * lead from the popup straight into a run.
 */
#include "ui/UnlockRacePopup.h"

#include "game/Game.h"
#include "profile/GameDataInfo.h"
#include "ui/MainScreen.h"
#include "ui/UIScreenController.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <algorithm>

namespace lanebound {

void UnlockRacePopup::Awake() {
    OnButtonClick(playButton, [this] { OnPlayClick(); });
    OnButtonClick(closeButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->ClosePopup();
    });
}

void UnlockRacePopup::Show() {
    UIBaseScreen::Show();
    if (decribeLbl) decribeLbl->text = Describe(GameDataInfo::Instance().coinsCollectByRun());
}

// With 1200 coins collected, 5000 - 1200 puts 3800 in the text; from 5000 coins up it stays at 0.
// Only the first {0} is replaced, and a format without one comes back unchanged.
std::string UnlockRacePopup::Describe(int coinsCollectedInRuns) const {
    const std::string missing = std::to_string(std::max(0, RACE_LOCK_COINS - coinsCollectedInRuns));
    std::string text = decribeFormat;
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, missing);
    return text;
}

void UnlockRacePopup::OnPlayClick() {
    if (Game* game = Game::Instance()) game->SetGameManager(true);
    if (UIScreenController* screens = UIScreenController::Instance()) screens->ClosePopup();
    MainScreen::StartGame();
}

} // namespace lanebound
