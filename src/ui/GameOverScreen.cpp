// Totals, count-up and the two buttons of the game-over screen.
#include "ui/GameOverScreen.h"

#include "game/Game.h"
#include "game/GameStats.h"
#include "game/SaveMeManager.h"
#include "ui/IngameScreen.h"
#include "ui/UIScreenController.h"

#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lanebound {

namespace {
float Smoothstep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t * t * (3.0f - 2.0f * t);
}

// Rounds half to even, as the count-up's numbers are shown.
int RoundEven(float value) { return static_cast<int>(std::nearbyint(value)); }
} // namespace

void GameOverScreen::Awake() {
    OnButtonClick(playAgainButton, [this] { PlayAgainOnClick(); });
    OnButtonClick(menuButton, [this] { MenuOnClick(); });
}

void GameOverScreen::Show() {
    UIBaseScreen::Show();
    hasBeenSetupAfterAGame = false;
    const GameStats* stats = RunStats();
    const int runScore = stats ? stats->score() : 0;
    const int coins = stats ? stats->coins() : 0;
    meters = stats ? static_cast<int>(stats->meters) : 0;
    scoreFrom = runScore;
    scoreTo = stats ? stats->FinalScore() : 0;
    collectedCoinsFrom = 0;
    collectedCoinsTo = coins;
}

void GameOverScreen::SetupBeforeChest() { ShowValues(scoreFrom, collectedCoinsFrom); }

void GameOverScreen::SetupAfterChest() {
    if (hasBeenSetupAfterAGame) return;
    hasBeenSetupAfterAGame = true;
    StopRoutine(_countUp);
    _countUp = StartRoutine(CountUp());
}

float GameOverScreen::CountUpDuration(int coins) {
    const float t = std::clamp(static_cast<float>(coins) / COUNT_UP_FULL_COINS, 0.0f, 1.0f);
    return COUNT_UP_MIN + (COUNT_UP_MAX - COUNT_UP_MIN) * t;
}

//   start       counting; labels at the start values
//   +1.2 s      each frame: score and coins follow a smoothstep of t = elapsed / duration
//   t >= 1      final values; counting ends
engine::Routine GameOverScreen::CountUp() {
    countingUpCoins = true;
    const float duration = CountUpDuration(collectedCoinsTo);
    ShowValues(scoreFrom, collectedCoinsFrom);
    co_await engine::WaitForSeconds(COUNT_UP_DELAY);
    for (float t = 0.0f; t < 1.0f;) {
        t += engine::Time::DeltaTime() / duration;
        ShowValues(RoundEven(Smoothstep(static_cast<float>(scoreFrom), static_cast<float>(scoreTo), t)),
                   RoundEven(Smoothstep(static_cast<float>(collectedCoinsFrom), static_cast<float>(collectedCoinsTo), t)));
        co_yield engine::Routine::NextFrame;
    }
    FinishCountUp();
}

void GameOverScreen::StopCoinsCountUp() {
    if (IsRoutineRunning(_countUp)) StopRoutine(_countUp);
    FinishCountUp();
}

void GameOverScreen::FinishCountUp() {
    _countUp = 0;
    ShowValues(scoreTo, collectedCoinsTo);
    countingUpCoins = false;
}

void GameOverScreen::ShowValues(int score, int coins) {
    if (scoreLabel) scoreLabel->text = IngameScreen::FormatScore(score);
    if (coinsLabel) coinsLabel->text = std::to_string(coins);
    if (metersLabel) metersLabel->text = std::to_string(meters) + " m";
}

void GameOverScreen::PlayAgainOnClick() {
    SaveMeManager::ResetSaveMeForNewRun();
    UIScreenController* screens = UIScreenController::Instance();
    Game* game = Game::Instance();
    if (!game) {
        if (screens) screens->PushScreen("EndlessGameoverUI");
        return;
    }
    if (!endless) {
        if (screens) screens->PushScreen("SearchingUI");
        return;
    }
    game->StartNewRun(false);
    if (screens) screens->PushScreen("IngameUI");
}

void GameOverScreen::MenuOnClick() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->PushScreen("FrontUI");
}

} // namespace lanebound
