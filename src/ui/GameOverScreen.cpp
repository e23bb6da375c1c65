// Totals, count-up and the two buttons of the game-over screen.
#include "ui/GameOverScreen.h"

#include "game/Game.h"
#include "game/GameStats.h"
#include "game/SaveMeManager.h"
#include "platform/ZorvelSdk.h"
#include "platform/ZorvelSdkListener.h"
#include "presentation/ScoreCounterSoundPlayer.h"
#include "profile/GameDataInfo.h"
#include "profile/ProfileClock.h"
#include "ui/IngameScreen.h"
#include "ui/UIScreenController.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lanebound {

namespace {
// Eases in and out: from 0 to 100, t = 0.25 gives 15.625 and t = 0.5 gives 50. The clamp makes a t
// past 1 land exactly on `to`.
float Smoothstep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t * t * (3.0f - 2.0f * t);
}

// Rounds half to even, as the count-up's numbers are shown.
int RoundEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// Coins paid twice are shown in grey: they are already in the balance.
constexpr engine::Color DOUBLED_COIN_COLOR = engine::Color::FromBytes(0xB8, 0xBE, 0xC8);
constexpr engine::Color COIN_COLOR = engine::Color::FromBytes(0xFF, 0xD2, 0x3F);
constexpr float DOUBLED_COINS_DELAY = 0.1f;
constexpr std::int64_t SECONDS_PER_DAY = 24 * 60 * 60;

int DaysSinceInstall() {
    const auto since = ProfileClock::UtcNow() - GameDataInfo::Instance().firstInstallDate();
    // The division drops the part of a day: 47 hours after the install still count as 1.
    return static_cast<int>(since.count() / SECONDS_PER_DAY);
}
} // namespace

void GameOverScreen::Awake() {
    OnButtonClick(playAgainButton, [this] { PlayAgainOnClick(); });
    OnButtonClick(menuButton, [this] { MenuOnClick(); });
    OnButtonClick(doubleCoinsButton, [this] { DoubleOnClick(); });
    _countSound = gameObject().GetComponent<ScoreCounterSoundPlayer>();
    // The tick player is optional on the screen's object and is added when missing.
    if (!_countSound) _countSound = &gameObject().AddComponent<ScoreCounterSoundPlayer>();
    if (ZorvelSdkListener* listener = ZorvelSdkListener::Instance()) {
        // The listener reports every ad event, so both the type and the reward id are checked. The
        // lambda captures this screen, which is why the handle is kept and unsubscribed in
        // OnDestroy.
        _advertHandle = listener->OnAdEvent.Subscribe([this](ZorvelSdk::AdEventType type, int rewardId, const std::string&) {
            if (type == ZorvelSdk::AdEventType::RewardAdShowFinished && rewardId == ZorvelSdk::REWARD_ENDLESS_DOUBLING &&
                isActive()) {
                StartRoutine(PayDoubledCoinsLater());
            }
        });
    }
}

void GameOverScreen::OnDestroy() {
    if (ZorvelSdkListener* listener = ZorvelSdkListener::Instance()) listener->OnAdEvent.Unsubscribe(&_advertHandle);
    UIBaseScreen::OnDestroy();
}

void GameOverScreen::Show() {
    UIBaseScreen::Show();
    // Lets SetupAfterChest run once for this game over. Without the reset, a screen shown a second
    // time would never count up.
    hasBeenSetupAfterAGame = false;
    const GameStats* stats = RunStats();
    const int runScore = stats ? stats->score() : 0;
    const int coins = stats ? stats->coins() : 0;
    meters = stats ? static_cast<int>(stats->meters) : 0;
    // The count-up starts at the plain run score and ends at the final one, while the coins start
    // at zero. Without run stats all totals are 0.
    scoreFrom = runScore;
    scoreTo = stats ? stats->FinalScore() : 0;
    collectedCoinsFrom = 0;
    collectedCoinsTo = coins;
    // The run is banked already: the best score is this run's when it beat the one before.
    const GameDataInfo& profile = GameDataInfo::Instance();
    // A score equal to the old best is not a record.
    _newRecord = stats && scoreTo > stats->highestScoreBefore;
    _coinsDoubled = false;
    if (bestLabel) bestLabel->text = "BEST " + IngameScreen::FormatScore(profile.highestScore());
    if (newRecordMark) newRecordMark->gameObject().SetActive(_newRecord);
    if (slowSpeedLabel) slowSpeedLabel->gameObject().SetActive(stats && stats->slowSpeed);
    if (coinsLabel) coinsLabel->color = COIN_COLOR;
    // Stays off until FinishCountUp turns it on.
    SetDoubleCoinsEnabled(false);
}

void GameOverScreen::SetDoubleCoinsEnabled(bool enabled) {
    if (!doubleCoinsButton) return;
    doubleCoinsButton->interactable = enabled;
    for (engine::UIWidget* widget : doubleCoinsButton->gameObject().GetComponentsInChildren<engine::UIWidget>(true)) {
        widget->alpha = enabled ? 1.0f : 0.4f;
    }
}

void GameOverScreen::DoubleOnClick() {
    // Refused while the numbers still run and once the coins are paid.
    if (_coinsDoubled || countingUpCoins) return;
    UIScreenController* screens = UIScreenController::Instance();
    if (screens && !screens->CheckNetwork()) {
        screens->PushPopup("NoNetworkPopup");
        return;
    }
    // Without a video nothing shows here: the network notice keeps quiet on this screen.
    if (ZorvelSdk::Instance().HasRewardAd()) ZorvelSdk::Instance().ShowRewardAd(ZorvelSdk::REWARD_ENDLESS_DOUBLING);
}

engine::Routine GameOverScreen::PayDoubledCoinsLater() {
    // More than one finished event could start this wait; PayDoubledCoins checks _coinsDoubled
    // itself, so only the first one pays.
    co_await engine::WaitForSeconds(DOUBLED_COINS_DELAY);
    PayDoubledCoins();
}

void GameOverScreen::PayDoubledCoins() {
    if (_coinsDoubled) return;
    _coinsDoubled = true;
    // Adds the run's coins a single time, as the first payment is already in the balance.
    GameDataInfo::Instance().AddCoins(collectedCoinsTo);
    if (coinsLabel) {
        // Widened before doubling, since 1,500,000,000 coins give 3,000,000,000, more than a
        // 32-bit int holds.
        coinsLabel->text = std::to_string(2 * static_cast<long long>(collectedCoinsTo));
        coinsLabel->color = DOUBLED_COIN_COLOR;
    }
    SetDoubleCoinsEnabled(false);
}

bool GameOverScreen::RatingPromptDue(int numberOfRuns, int daysSinceInstall, bool hasRated, int runsSinceLastRate) {
    // The second run prompts even a player who has rated. Otherwise an unrated player is asked on
    // day 3 whatever the run counter says, and later only once the counter is full: on day 5, 49
    // runs give false and 50 give true.
    if (numberOfRuns == 2) return true;
    return !hasRated && (daysSinceInstall == 3 || (daysSinceInstall > 3 && runsSinceLastRate >= RUNS_BETWEEN_RATING_PROMPTS));
}

void GameOverScreen::ShowRatingPromptWhenDue() {
    GameDataInfo& profile = GameDataInfo::Instance();
    const int days = DaysSinceInstall();
    if (!RatingPromptDue(profile.numberOfRuns(), days, profile.hasRated(), profile.numberOfRunsSinceLastRate())) return;
    // On the second run the counter restarts only after the first days.
    if (profile.numberOfRuns() != 2 || days > 2) profile.SetNumberOfRunsSinceLastRate(0);
    if (UIScreenController* screens = UIScreenController::Instance()) screens->PushPopup(RATING_POPUP);
}

void GameOverScreen::SetupBeforeChest() { ShowValues(scoreFrom, collectedCoinsFrom); }

void GameOverScreen::SetupAfterChest() {
    if (hasBeenSetupAfterAGame) return;
    hasBeenSetupAfterAGame = true;
    ShowRatingPromptWhenDue();
    // Ends a count-up still running from before, so two routines never write the same labels.
    StopRoutine(_countUp);
    _countUp = StartRoutine(CountUp());
}

float GameOverScreen::CountUpDuration(int coins) {
    // 50 coins give t = 0.25 and 0.3 + 2.7 * 0.25 = 0.975 seconds; 200 or more give the full 3.
    // The minimum keeps the result above zero, which CountUp needs because it divides by it.
    const float t = std::clamp(static_cast<float>(coins) / COUNT_UP_FULL_COINS, 0.0f, 1.0f);
    return COUNT_UP_MIN + (COUNT_UP_MAX - COUNT_UP_MIN) * t;
}

//   start       counting; labels at the start values
//   +1.2 s      each frame: score and coins follow a smoothstep of t = elapsed / duration
//   t >= 1      final values; counting ends
engine::Routine GameOverScreen::CountUp() {
    // Set before the delay, so the double-coins button refuses taps during the wait as well.
    countingUpCoins = true;
    const float duration = CountUpDuration(collectedCoinsTo);
    ShowValues(scoreFrom, collectedCoinsFrom);
    co_await engine::WaitForSeconds(COUNT_UP_DELAY);
    for (float t = 0.0f; t < 1.0f;) {
        // The last step usually goes past 1. Smoothstep clamps it for the labels, and the sound
        // gets its own limit below.
        t += engine::Time::DeltaTime() / duration;
        ShowValues(RoundEven(Smoothstep(static_cast<float>(scoreFrom), static_cast<float>(scoreTo), t)),
                   RoundEven(Smoothstep(static_cast<float>(collectedCoinsFrom), static_cast<float>(collectedCoinsTo), t)));
        if (_countSound) _countSound->PlayCoinSound(std::min(t, 1.0f));
        // One step per frame; without this yield the whole count would finish within a single
        // frame.
        co_yield engine::Routine::NextFrame;
    }
    FinishCountUp();
}

void GameOverScreen::StopCoinsCountUp() {
    // The routine has to stop first, or its next frame would overwrite the final values. With
    // nothing running, the final state is simply applied again.
    if (IsRoutineRunning(_countUp)) StopRoutine(_countUp);
    FinishCountUp();
}

// Shared ending for a count-up that ran out and one that was cut short, so both leave the same
// labels, silence and button state.
void GameOverScreen::FinishCountUp() {
    if (_countSound) _countSound->StopScoreSound();
    _countUp = 0;
    ShowValues(scoreTo, collectedCoinsTo);
    countingUpCoins = false;
    // Coins that were already doubled keep the button off.
    SetDoubleCoinsEnabled(!_coinsDoubled);
}

void GameOverScreen::ShowValues(int score, int coins) {
    if (scoreLabel) scoreLabel->text = IngameScreen::FormatScore(score);
    if (coinsLabel) coinsLabel->text = std::to_string(coins);
    // Meters are not animated: the run's value is written on each call.
    if (metersLabel) metersLabel->text = std::to_string(meters) + " m";
}

void GameOverScreen::PlayAgainOnClick() {
    // Done before any branch, so the race search starts from a reset price too.
    SaveMeManager::ResetSaveMeForNewRun();
    UIScreenController* screens = UIScreenController::Instance();
    Game* game = Game::Instance();
    // With no game object no run can start, so this screen is pushed instead.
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
