// The endless game-over screen "EndlessGameoverUI": the run's score (its coins converted into
// points), coins and meters counted up, and the buttons to play again or go back to the menu.
// It only shows the run: the game has banked it into the profile before the screen comes up.
#pragma once

#include "ui/UIBaseScreen.h"

#include "engine/routines/Routine.h"

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class GameOverScreen : public UIBaseScreen {
public:
    // The count-up waits this long, then lasts lerp(0.3, 3, coins / 200) seconds.
    static constexpr float COUNT_UP_DELAY = 1.2f;
    static constexpr float COUNT_UP_MIN = 0.3f;
    static constexpr float COUNT_UP_MAX = 3.0f;
    static constexpr int COUNT_UP_FULL_COINS = 200;

    // Wires the buttons.
    void Awake() override;
    // Takes the run's totals.
    void Show() override;

    // Right after showing: labels at the start of the count-up.
    void SetupBeforeChest();
    // Once per game over: starts the count-up.
    void SetupAfterChest();
    // Ends the count-up at once with the final values.
    void StopCoinsCountUp();
    bool IsCountingUp() const { return countingUpCoins; }
    // Seconds the count-up takes for that many coins.
    static float CountUpDuration(int coins);

    // Resets the save-me price and starts another endless run (the race search when not endless).
    void PlayAgainOnClick();
    // Back to the main menu through the leave-the-run path.
    void MenuOnClick();

    int FinalScore() const { return scoreTo; }
    int RunCoins() const { return collectedCoinsTo; }

    engine::UILabel* scoreLabel = nullptr;
    engine::UILabel* coinsLabel = nullptr;
    engine::UILabel* metersLabel = nullptr;
    engine::UIButton* playAgainButton = nullptr;
    engine::UIButton* menuButton = nullptr;
    // The play-again button starts an endless run (false: the race search).
    bool endless = true;

private:
    engine::Routine CountUp();
    void FinishCountUp();
    void ShowValues(int score, int coins);

    int collectedCoinsFrom = 0;
    int collectedCoinsTo = 0;
    int scoreFrom = 0;
    int scoreTo = 0;
    int meters = 0;
    bool countingUpCoins = false;
    bool hasBeenSetupAfterAGame = false;
    engine::RoutineId _countUp = 0;
};

} // namespace lanebound
