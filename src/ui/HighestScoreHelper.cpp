/*
 * Counts down the points missing to the best score during a run. ResetForRun takes the best score
 * and decides whether the box shows; Update then writes the gap until the score passes it.
 */
#include "ui/HighestScoreHelper.h"

#include "game/Game.h"
#include "game/GameStats.h"
#include "profile/GameDataInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

#include <string>

namespace lanebound {

namespace {
int RunScore() {
    const Game* game = Game::Instance();
    const GameStats* stats = game && game->stats ? game->stats : GameStats::Instance();
    return stats ? stats->score() : 0;
}
} // namespace

void HighestScoreHelper::OnEnable() {
    _startHandle = Game::OnGameStarted.Subscribe([this] { ResetForRun(); });
    // Also reset here, as the start event may have fired before this was enabled.
    ResetForRun();
}

void HighestScoreHelper::OnDisable() { Game::OnGameStarted.Unsubscribe(&_startHandle); }

void HighestScoreHelper::ResetForRun() {
    const GameDataInfo& profile = GameDataInfo::Instance();
    // A best of 0 keeps the box hidden, since 0 is not above a score of 0.
    _HighestScore = profile.tutorialCompleted() ? profile.highestScore() : 0;
    _passedHighScore = false;
    if (typeLabel) typeLabel->text = TYPE_TEXT;
    SetShown(_HighestScore > RunScore());
    Update();
}

void HighestScoreHelper::Update() {
    if (!_shown || _passedHighScore) return;
    const Game* game = Game::Instance();
    if (!game || !game->IsInGame.Get()) return;
    const int score = RunScore();
    // Equalling the best is not passing it: at 500 of 500 the box reads "0", and 501 hides it.
    if (score > _HighestScore) {
        if (pointsLabel) pointsLabel->text = "0";
        _passedHighScore = true;
        SetShown(false);
        return;
    }
    if (pointsLabel) pointsLabel->text = std::to_string(_HighestScore - score);
}

void HighestScoreHelper::SetShown(bool shown) {
    _shown = shown;
    if (box) box->gameObject().SetActive(shown);
}

} // namespace lanebound
