// Pausing, resuming and leaving from the pause screen.
#include "ui/PauseScreen.h"

#include "game/Game.h"
#include "missions/TasksManager.h"
#include "player/Character.h"
#include "ui/UIScreenController.h"

#include "engine/core/Time.h"

namespace lanebound {

void PauseScreen::Awake() {
    OnButtonClick(resumeButton, [this] { ResumeOnClick(); });
    OnButtonClick(menuButton, [this] { MenuOnClick(); });
}

// Without a Game the method stops early and _resumeTarget keeps its last value.
void PauseScreen::Show() {
    UIBaseScreen::Show();
    Game* game = Game::Instance();
    if (!game) return;
    game->TriggerPause(true, false);
    if (Character* character = game->Character()) {
        const float now = engine::Time::GameTime();
        // The cast drops the fraction: a stay from 4.2 to 12.7 counts as 8.
        TasksManager::Instance().PlayerDidThis(TaskTarget::StayInOneLane,
                                               static_cast<int>(now - character->sameLaneTimeStamp));
        // Restarting the stamp keeps a second pause in the same lane from counting the same
        // stretch again.
        character->sameLaneTimeStamp = now;
    }
    // Chosen on each showing, since the same screen serves both modes and ResumeOnClick only
    // pushes this name.
    _resumeTarget = game->IsInRaceGame() ? "MatchIngameUI" : "IngameUI";
}

void PauseScreen::ResumeOnClick() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->PushScreen(_resumeTarget);
}

void PauseScreen::MenuOnClick() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->GoToMainMenuFromGame();
}

} // namespace lanebound
