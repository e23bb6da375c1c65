// The in-run display's labels, pause button and resume countdown.
#include "ui/IngameScreen.h"

#include "game/Game.h"
#include "game/GameScreens.h"
#include "game/GameStats.h"
#include "player/Character.h"
#include "profile/GameDataInfo.h"
#include "profile/Settings.h"
#include "track/Track.h"
#include "ui/ControlsPopup.h"
#include "ui/UIScreenController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <cmath>

namespace lanebound {

void IngameScreen::Awake() { OnButtonClick(pauseButton, [this] { PauseOnClick(); }); }

// Only a paused game that has focus starts the countdown here. Without a screen controller the
// display counts as focused. The pause button and the hints are refreshed on every showing, paused
// or not.
void IngameScreen::Show() {
    UIBaseScreen::Show();
    Game* game = Game::Instance();
    if (!game) {
        engine::Log::Warning("You must be running the wrong scene");
        return;
    }
    const UIScreenController* screens = UIScreenController::Instance();
    const bool focused = !screens || screens->GameIsFocused();
    if (game->isPaused() && focused) SetCountDown();
    SetPauseButtonVisibility(true);
    if (hintsLabel) {
        const engine::SettingsStore* store = engine::SettingsStore::Current();
        // The bindings are loaded anew on each showing, so keys changed since the last one appear
        // here. Without a store the text comes from default-constructed bindings.
        hintsLabel->text = ControlsPopup::HintText(store ? engine::InputBindings::Load(*store) : engine::InputBindings{});
    }
    FollowCoins();
    // -1 matches no real score, distance or multiplier, so the next Update rewrites these labels
    // even when the values equal those shown before.
    score = -1;
    _shownMeters = -1;
    _shownMultiplier = -1;
}

void IngameScreen::Hide() {
    StopFollowingCoins();
    ClearCountdown();
    UIBaseScreen::Hide();
}

void IngameScreen::OnDestroy() {
    StopFollowingCoins();
    UIBaseScreen::OnDestroy();
}

// Drops the old subscription first, so showing the display twice in a row does not leave two
// handlers behind. Without run stats it ends up following nothing, and the coin label keeps its
// text.
void IngameScreen::FollowCoins() {
    StopFollowingCoins();
    GameStats* stats = RunStats();
    if (!stats) return;
    _coinSource.Reset(stats);
    _coinsHandle = stats->OnCoinsChanged.Subscribe([this](int coins) {
        if (coinsLabel) coinsLabel->text = std::to_string(coins);
    });
    // The handler only runs on a change, so the current count is written once by hand.
    if (coinsLabel) coinsLabel->text = std::to_string(stats->coins());
}

// The unsubscribing goes to the stats object that was subscribed to, not to what RunStats()
// returns now, which may belong to another run. The handler captures this display, so both Hide
// and OnDestroy must come through here. Calling it again does no harm, as the source is then
// empty.
void IngameScreen::StopFollowingCoins() {
    if (GameStats* stats = _coinSource.Get()) stats->OnCoinsChanged.Unsubscribe(&_coinsHandle);
    _coinsHandle = 0;
    _coinSource.Reset();
}

// The countdown and the hints are handled before the early return, so they work without run stats
// too. Each number label is rebuilt only when its value differs from the one last shown.
void IngameScreen::Update() {
    StepCountdown();
    if (hintsLabel) {
        const Track* track = Track::Instance();
        const bool shown = Settings::KeepHints() || (track && track->IsRunningOnTutorialTrack());
        if (hintsLabel->gameObject().ActiveSelf() != shown) hintsLabel->gameObject().SetActive(shown);
    }
    GameStats* stats = RunStats();
    if (!stats) return;
    stats->CalculateScore();
    if (stats->score() != score) {
        score = stats->score();
        if (scoreLabel) scoreLabel->text = FormatScore(score);
    }
    // The score booster's five count up one every half second (not under double score).
    const int multiplier = GameStats::ScoreMultiplier();
    // Counting up needs a multiplier already on show: after Show it is -1, so the badge jumps
    // straight to the current value. A drop in the multiplier is shown at once as well, since only
    // a lower shown value counts up.
    const bool countingUp = stats->scoreBoosterActivated() && !GameDataInfo::Instance().doubleScore.Get() &&
                            _shownMultiplier > 0 && _shownMultiplier < multiplier;
    int shown = multiplier;
    if (countingUp) {
        // Adds 2 per second and steps once the sum passes 1, then starts again from 0. With 3
        // shown and a multiplier of 8, the badge goes 4, 5, 6, 7, 8 in roughly two and a half
        // seconds, at most one step a frame.
        _boosterLerp += 2.0f * engine::Time::DeltaTime();
        shown = _shownMultiplier;
        if (_boosterLerp > 1.0f) {
            _boosterLerp = 0.0f;
            shown = _shownMultiplier + 1;
        }
    } else {
        _boosterLerp = 0.0f;
    }
    if (shown != _shownMultiplier) {
        _shownMultiplier = shown;
        if (multiplierLabel) multiplierLabel->text = "x" + std::to_string(shown);
    }
    // The fraction is cut off, not rounded: 129.9 shows as "129 m".
    const int meters = static_cast<int>(stats->meters);
    if (meters != _shownMeters) {
        _shownMeters = meters;
        if (metersLabel) metersLabel->text = std::to_string(meters) + " m";
    }
}

std::string IngameScreen::FormatScore(int value) {
    std::string digits = std::to_string(value);
    // The size is tested before the subtraction because it is unsigned: 6 - 7 would wrap to a huge
    // count. 1234 gets two zeros and becomes "001234", while 1234567 is left alone.
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return digits;
}

void IngameScreen::SetPauseButtonVisibility(bool visible) {
    if (pauseButton) pauseButton->gameObject().SetActive(visible);
}

void IngameScreen::PauseOnClick() {
    if (Game* game = Game::Instance()) game->wasButtonClicked = true;
    if (UIScreenController* screens = UIScreenController::Instance()) screens->PushScreen("PauseUI");
}

// ---- Resume countdown --------------------------------------------------------------------------

void IngameScreen::CountInAfterRevive(Game& game) {
    const UIScreenController* screens = UIScreenController::Instance();
    // A missing screen and one of another type both give null here, and so take the fallback
    // below.
    auto* display = screens ? dynamic_cast<IngameScreen*>(screens->GetScreenFromCache("IngameUI")) : nullptr;
    if (display && display->isActive()) {
        display->SetCountDown();
        return;
    }
    game.StartRoutine(GameScreens::ResumeAfterCountIn(game));
}

// Only sets the state and the labels; StepCountdown, called from Update, does the counting. A call
// during a running countdown starts it over from the full length.
void IngameScreen::SetCountDown() {
    _countingDown = true;
    _countdownSeconds = COUNTDOWN_SECONDS;
    if (countdownLabel) {
        countdownLabel->gameObject().SetActive(true);
        countdownLabel->text = "Starting in";
    }
    if (countdownNumberLabel) {
        countdownNumberLabel->gameObject().SetActive(true);
        countdownNumberLabel->text = std::to_string(static_cast<int>(COUNTDOWN_SECONDS));
    }
}

void IngameScreen::ClearCountdown() {
    _countingDown = false;
    _countdownSeconds = 0.0f;
    if (countdownLabel) {
        countdownLabel->text.clear();
        countdownLabel->gameObject().SetActive(false);
    }
    if (countdownNumberLabel) {
        countdownNumberLabel->text.clear();
        countdownNumberLabel->gameObject().SetActive(false);
    }
}

// The game's time scale is 0 while this runs, so the countdown follows real time.
void IngameScreen::StepCountdown() {
    if (!_countingDown) return;
    const UIScreenController* screens = UIScreenController::Instance();
    // Without focus the countdown holds its remaining time and goes on from there later.
    if (screens && !screens->GameIsFocused()) return;
    _countdownSeconds -= engine::Time::UnscaledDeltaTime() * COUNTDOWN_SPEED;
    if (_countdownSeconds >= 0.0f) {
        if (countdownNumberLabel) {
            // Rounded up, so 2.4 shows as 3 and 0.3 as 1, and the first number stays up for its
            // whole second of the countdown.
            countdownNumberLabel->text = std::to_string(static_cast<int>(std::ceil(_countdownSeconds)));
        }
        return;
    }
    // Cleared before the game is looked up, so the countdown ends even when there is no game to
    // resume.
    ClearCountdown();
    Game* game = Game::Instance();
    if (!game) return;
    game->TriggerPause(false, false);
    if (Character* character = game->Character()) character->sameLaneTimeStamp = engine::Time::GameTime();
}

} // namespace lanebound
