/*
 * Runs the short wait between looking for a race and running it. Showing the screen notes the game
 * time and fills in the course and the opponents, Update counts the wait, and StartRace hands over
 * to the game. The start time carries the state: zero or more means waiting, negative means
 * started or called off.
 */
#include "ui/SearchingScreen.h"

#include "game/Game.h"
#include "game/RaceManager.h"
#include "game/RaceOpponents.h"
#include "game/RacePlayer.h"
#include "ui/UIScreenController.h"

#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace lanebound {

void SearchingScreen::Awake() {
    OnButtonClick(backButton, [this] {
        // Ends the wait before the screen changes, so Update cannot start the race and Hide does
        // not clear the opponents again.
        _shownAt = -1.0f;
        if (RaceManager* race = RaceManager::Instance()) race->ClearOtherCharacter();
        if (UIScreenController* screens = UIScreenController::Instance()) screens->PushScreen("FrontUI");
    });
}

void SearchingScreen::Show() {
    UIBaseScreen::Show();
    _shownAt = engine::Time::GameTime();
    RaceManager* race = RaceManager::Instance();
    const std::optional<RaceCourse> course = race ? race->NextCourse() : std::nullopt;
    if (!race || !course) return;
    RaceOpponents::SetUp(world(), *race, *course);
    if (courseLabel) courseLabel->text = course->name + " - " + std::to_string(course->meters) + " m";
    const RacePlayer* one = race->Character1();
    const RacePlayer* two = race->Character2();
    if (opponent1Label) opponent1Label->text = one ? one->displayName : "-";
    if (opponent2Label) opponent2Label->text = two ? two->displayName : "-";
}

void SearchingScreen::Hide() {
    const Game* game = Game::Instance();
    // A wait still open with no run going means the screen was left early, so the chosen opponents
    // are dropped.
    if (_shownAt >= 0.0f && (!game || !game->IsInGame.Get())) {
        if (RaceManager* race = RaceManager::Instance()) race->ClearOtherCharacter();
    }
    _shownAt = -1.0f;
    UIBaseScreen::Hide();
}

void SearchingScreen::Update() {
    if (_shownAt < 0.0f || engine::Time::GameTime() - _shownAt < SHOW_SECONDS) return;
    // Reset before StartRace, so the race starts once and a Hide during the screen change keeps
    // the opponents.
    _shownAt = -1.0f;
    StartRace();
}

void SearchingScreen::StartRace() {
    Game* game = Game::Instance();
    UIScreenController* screens = UIScreenController::Instance();
    if (!game) return;
    game->SetGameManager(false);
    game->StartNewRun();
    if (screens) screens->PushScreen("MatchIngameUI");
}

} // namespace lanebound
