/*
 * Answers the missions from objects looked up at each call, so nothing is cached and a missing
 * game yields a default.
 */
#include "game/GameTasksLink.h"

#include "game/Game.h"
#include "game/GameScreens.h"
#include "game/GameStats.h"
#include "missions/TasksManager.h"
#include "player/Character.h"

#include "engine/core/Time.h"

namespace lanebound {

bool GameTasksLink::PauseScreenOnTop() const { return GameScreens::Current().PauseScreenOnTop(); }

int GameTasksLink::TakeSecondsInOneLane() {
    Game* game = Game::Instance();
    lanebound::Character* character = game ? game->Character() : nullptr;
    if (!character) return 0;
    const float now = engine::Time::GameTime();
    // The cast drops the fraction and the stamp then moves to now: 7.8 seconds in a lane return 7,
    // and the next call counts from zero.
    const int seconds = static_cast<int>(now - character->sameLaneTimeStamp);
    character->sameLaneTimeStamp = now;
    return seconds;
}

void GameTasksLink::AddRunChestPickup() {
    if (GameStats* stats = GameStats::Instance()) stats->SetChestPickups(stats->chestPickups() + 1);
}

int GameTasksLink::PowerupKindsNotPickedUp() const {
    const Game* game = Game::Instance();
    const TasksManager& missions = TasksManager::Instance();
    // Without a run under way the statistics are not asked.
    if (!game || !game->stats || !missions.inRun()) return 4;
    return game->stats->PowerupKindsNotPickedUp();
}

} // namespace lanebound
