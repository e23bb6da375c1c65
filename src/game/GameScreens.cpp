/*
 * Keeps the screens in force and times a revived run's resume when no display counts it in.
 */
#include "game/GameScreens.h"

#include "game/Game.h"

namespace lanebound {

namespace {
GameScreens* inForce = nullptr;
} // namespace

void GameScreens::CountInAfterRevive(Game& game) { game.StartRoutine(ResumeAfterCountIn(game)); }

// Waits 3 / 1.75, about 1.71 real seconds; the pause state is read only afterwards, so changes
// during the wait count.
engine::Routine GameScreens::ResumeAfterCountIn(Game& game) {
    co_await engine::WaitForRealSeconds(COUNT_IN_SECONDS / COUNT_IN_SPEED);
    if (Current().PauseScreenOnTop()) co_return;
    if (game.isPaused() && game.IsInRunningMode()) game.TriggerPause(false, false);
}

GameScreens& GameScreens::Current() {
    static GameScreens none;
    return inForce ? *inForce : none;
}

void GameScreens::Set(GameScreens* screens) { inForce = screens; }

} // namespace lanebound
