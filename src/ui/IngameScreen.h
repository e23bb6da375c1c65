// The in-run display "IngameUI": score, coins and meters of the run, the multiplier badge, the
// pause button, and the resume countdown that lifts a pause (it counts in real time, since game
// time stands still). The high-score box beside it is its own part (HighestScoreHelper).
#pragma once

#include "game/GameScreens.h"
#include "ui/UIBaseScreen.h"

#include "engine/core/Event.h"
#include "engine/scene/WeakRef.h"

#include <string>

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class Game;

class IngameScreen : public UIBaseScreen {
public:
    static constexpr float COUNTDOWN_SECONDS = GameScreens::COUNT_IN_SECONDS;
    // The countdown runs this much faster than real time: 3 s last about 1.71 s.
    static constexpr float COUNTDOWN_SPEED = GameScreens::COUNT_IN_SPEED;

    // Wires the pause button.
    void Awake() override;
    // Follows the run's coins; a paused game gets the resume countdown.
    void Show() override;
    // Stops following the coins and drops the countdown.
    void Hide() override;
    // Countdown, then the score (advanced here, once per frame) and the labels.
    void Update() override;
    void OnDestroy() override;

    // Starts the resume countdown (after a revive or a pause).
    void SetCountDown();
    // A revive paused the run: the shown in-run display counts it back in; a scene without one
    // resumes after the countdown's length of real time, so the run never stays paused.
    static void CountInAfterRevive(Game& game);
    bool IsCountingDown() const { return _countingDown; }
    void SetPauseButtonVisibility(bool visible);
    // The pause button: the game hears it was a button (no double tap), then "PauseUI" opens.
    void PauseOnClick();
    // Left-padded with zeros to six digits; longer numbers stay whole.
    static std::string FormatScore(int score);

    engine::UILabel* scoreLabel = nullptr;
    engine::UILabel* coinsLabel = nullptr;
    engine::UILabel* metersLabel = nullptr;
    // The score multiplier as "x<n>".
    engine::UILabel* multiplierLabel = nullptr;
    engine::UIButton* pauseButton = nullptr;
    // "Starting in" and the seconds of the countdown.
    engine::UILabel* countdownLabel = nullptr;
    // The controls, shown on the tutorial track and, with hints kept on, in every run.
    engine::UILabel* hintsLabel = nullptr;
    engine::UILabel* countdownNumberLabel = nullptr;

private:
    void StepCountdown();
    void ClearCountdown();
    void FollowCoins();
    void StopFollowingCoins();

    int score = -1;
    int _shownMeters = -1;
    int _shownMultiplier = -1;
    // Towards the next step of the score booster's count-up (a step at 1).
    float _boosterLerp = 0.0f;
    bool _countingDown = false;
    float _countdownSeconds = 0.0f;
    engine::WeakRef<GameStats> _coinSource;
    engine::EventHandle _coinsHandle = 0;
};

} // namespace lanebound
