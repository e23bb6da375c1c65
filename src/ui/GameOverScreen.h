// The endless game-over screen "EndlessGameoverUI": the run's score (its coins converted into
// points), coins and meters counted up, the best score with a new-record mark when the run beat
// it, a video that doubles the run's coins, the rating prompt on its days, and the buttons to play
// again or go back to the menu. The game has banked the run into the profile before the screen
// comes up.
#pragma once

#include "ui/UIBaseScreen.h"

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"

namespace engine {
class Transform;
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class ScoreCounterSoundPlayer;

class GameOverScreen : public UIBaseScreen {
public:
    // The count-up waits this long, then lasts lerp(0.3, 3, coins / 200) seconds.
    static constexpr float COUNT_UP_DELAY = 1.2f;
    static constexpr float COUNT_UP_MIN = 0.3f;
    static constexpr float COUNT_UP_MAX = 3.0f;
    static constexpr int COUNT_UP_FULL_COINS = 200;

    static constexpr const char* RATING_POPUP = "RatingPopup";
    // Runs since the last rating prompt after which it comes back (from the fourth day on).
    static constexpr int RUNS_BETWEEN_RATING_PROMPTS = 50;

    // Wires the buttons and hears the doubling video.
    void Awake() override;
    void OnDestroy() override;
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
    // The double-coins button: without network "NoNetworkPopup", with a video ready the doubling
    // video (reward id 6), else nothing to see.
    void DoubleOnClick();
    // The doubling video was watched: the run's coins are paid once more.
    void PayDoubledCoins();
    // Whether the rating prompt is due after this game over (whole days since the first install).
    static bool RatingPromptDue(int numberOfRuns, int daysSinceInstall, bool hasRated, int runsSinceLastRate);
    bool IsNewRecord() const { return _newRecord; }

    int FinalScore() const { return scoreTo; }
    int RunCoins() const { return collectedCoinsTo; }

    engine::UILabel* scoreLabel = nullptr;
    engine::UILabel* coinsLabel = nullptr;
    engine::UILabel* metersLabel = nullptr;
    engine::UILabel* bestLabel = nullptr;
    // Shown for a run at the slower game speed (it stays off the weekly top list).
    engine::UILabel* slowSpeedLabel = nullptr;
    // Shown when the run set a new best score.
    engine::Transform* newRecordMark = nullptr;
    engine::UIButton* doubleCoinsButton = nullptr;
    engine::UIButton* playAgainButton = nullptr;
    engine::UIButton* menuButton = nullptr;
    // The play-again button starts an endless run (false: the race search).
    bool endless = true;

private:
    engine::Routine CountUp();
    void FinishCountUp();
    void ShowValues(int score, int coins);
    void SetDoubleCoinsEnabled(bool enabled);
    void ShowRatingPromptWhenDue();
    engine::Routine PayDoubledCoinsLater();

    int collectedCoinsFrom = 0;
    int collectedCoinsTo = 0;
    int scoreFrom = 0;
    int scoreTo = 0;
    int meters = 0;
    bool countingUpCoins = false;
    bool hasBeenSetupAfterAGame = false;
    bool _newRecord = false;
    bool _coinsDoubled = false;
    engine::RoutineId _countUp = 0;
    engine::EventHandle _advertHandle = 0;
    // The count-up's rising tick, on this screen's object.
    ScoreCounterSoundPlayer* _countSound = nullptr;
};

} // namespace lanebound
