/*
 * Show fetches the queued records and starts the Celebrate routine, which shows them one by one.
 * The routine and the tap meet in _waitingForTap: the routine sets it and idles frame by frame
 * until OnContinue clears it. The routine only sets targets and speeds for the label fades, while
 * Update moves the alphas. Show saves the time scale and runs the popup at normal speed, and Hide
 * stops the routine and restores the saved scale.
 */
#include "ui/CelebrationPopup.h"

#include "profile/CharacterThemes.h"
#include "profile/Characters.h"
#include "profile/GameDataInfo.h"
#include "profile/Helmets.h"
#include "profile/RewardManager.h"
#include "ui/IngameScreen.h"
#include "ui/UIScreenController.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <algorithm>

namespace lanebound {

namespace {
constexpr float SKIP_TIME_SCALE = 4.0f;

// Moves the alpha in a straight line and stops exactly at the target, from either side. At speed 2
// a frame of 0.1 s adds 0.2, so 0.9 heading for 1 ends at 1 and not at 1.1.
void Step(engine::UIWidget* widget, float target, float speed) {
    if (!widget) return;
    const float d = speed * engine::Time::DeltaTime();
    widget->alpha = widget->alpha < target ? std::min(target, widget->alpha + d) : std::max(target, widget->alpha - d);
}
} // namespace

void CelebrationPopup::Awake() {
    OnButtonClick(continueButton, [this] { OnContinue(); });
}

void CelebrationPopup::Show() {
    UIBaseScreen::Show();
    // Has to be saved before the next line overwrites it, or Hide would restore 1 whatever the
    // game ran at.
    _timeScaleBeforeCelebrationPopup = engine::Time::TimeScale();
    engine::Time::SetTimeScale(1.0f);
    SetUp();
}

void CelebrationPopup::Hide() {
    if (_routine) StopRoutine(_routine);
    _routine = 0;
    _celebrationHasStarted = false;
    _waitingForTap = false;
    _rewardsToUnlock.clear();
    // Also undoes a speed-up from SkipNow that was still running when the popup was hidden.
    engine::Time::SetTimeScale(_timeScaleBeforeCelebrationPopup);
    UIBaseScreen::Hide();
}

void CelebrationPopup::SetUp() {
    _rewardsToUnlock = RewardManager::GetRewardsToUnlockForCelebration();
    if (_rewardsToUnlock.empty()) {
        Close();
        return;
    }
    _currentReward = 0;
    if (tapLabel) {
        tapLabel->text = TAP_TEXT;
        tapLabel->alpha = 0.0f;
    }
    // The target goes to 0 together with the alpha; an old target of 1 would make Update fade the
    // prompt in too early.
    _tapTarget = 0.0f;
    // Keeps a second Show without a Hide in between from starting another routine over the same
    // records.
    if (_celebrationHasStarted) return;
    _celebrationHasStarted = true;
    _routine = StartRoutine(Celebrate());
}

const CelebrationReward* CelebrationPopup::Current() const {
    // Null before the routine starts, and also once the index has passed the last record.
    if (!_celebrationHasStarted || _currentReward >= static_cast<int>(_rewardsToUnlock.size())) return nullptr;
    return &_rewardsToUnlock[static_cast<std::size_t>(_currentReward)];
}

std::string CelebrationPopup::TitleFor(const CelebrationReward& record) {
    switch (record.celebrationRewardOrigin) {
    case CelebrationRewardOrigin::CharacterUnlock: return "New Character!";
    case CelebrationRewardOrigin::HelmetUnlock: return "New Helmet!";
    case CelebrationRewardOrigin::NewHighScore: return "New High Score!";
    case CelebrationRewardOrigin::Notset: break;
    }
    return "";
}

std::string CelebrationPopup::NameFor(const CelebrationReward& record) {
    if (record.celebrationRewardOrigin == CelebrationRewardOrigin::HelmetUnlock) {
        const Helmets::Helm* helm = Helmets::Find(record.helmType);
        return helm ? helm->name : "";
    }
    if (record.celebrationRewardOrigin != CelebrationRewardOrigin::CharacterUnlock) return "";
    const std::vector<CharacterTheme>* themes = CharacterThemes::TryGetCustomThemesForChar(record.characterType);
    const int theme = record.characterThemeIndex;
    // Theme numbers start at 1, with 0 for the default look, so theme 2 is entry 1 of the list. A
    // number outside the list falls back to the character's own name.
    if (themes && theme > 0 && theme <= static_cast<int>(themes->size())) return (*themes)[static_cast<std::size_t>(theme) - 1].title;
    const Characters::Model* model = Characters::Find(record.characterType);
    return model ? model->name : "";
}

void CelebrationPopup::ShowRecord(const CelebrationReward& record) {
    const bool highScore = record.celebrationRewardOrigin == CelebrationRewardOrigin::NewHighScore;
    if (titleLabel) titleLabel->text = TitleFor(record);
    if (icon) {
        icon->spriteName = highScore ? "iconTrophy"
                           : record.celebrationRewardOrigin == CelebrationRewardOrigin::HelmetUnlock ? "iconHelmet"
                                                                                                      : "iconPlay";
    }
    if (rewardLabel) {
        rewardLabel->text = NameFor(record);
        rewardLabel->gameObject().SetActive(!highScore);
        rewardLabel->alpha = 0.0f;
    }
    _rewardTarget = 1.0f;
    // In alpha per second: 1 / 0.2 = 5, so the name is fully visible after 0.2 s.
    _rewardSpeed = 1.0f / LABEL_FADE;
    if (scoreLabel) {
        scoreLabel->gameObject().SetActive(highScore);
        scoreLabel->text = IngameScreen::FormatScore(GameDataInfo::Instance().highestScore());
    }
}

engine::Routine CelebrationPopup::Celebrate() {
    // Declared outside the outer loop, so the first record of a later batch also gets the pause.
    bool first = true;
    for (;;) {
        for (_currentReward = 0; _currentReward < static_cast<int>(_rewardsToUnlock.size()); ++_currentReward) {
            // A copy, because SetUp can replace the list while the routine waits and would leave a
            // reference dangling.
            const CelebrationReward record = _rewardsToUnlock[static_cast<std::size_t>(_currentReward)];
            // Every record after the first (also one queued while the popup ran) comes a moment
            // after the tap, the tap label fading out and in again.
            if (!first) {
                co_await engine::WaitForSeconds(NEXT_RECORD_DELAY);
                _tapTarget = 0.0f;
                _tapSpeed = 1.0f / TAP_FADE;
            }
            first = false;
            ShowRecord(record);
            co_await engine::WaitForSeconds(LEAVES_PENDING_AFTER);
            RewardManager::RewardPayedOut(record);
            // A high score thus waits 0.5 + 1.0 = 1.5 s before the prompt, other records 0.5 s.
            if (record.celebrationRewardOrigin == CelebrationRewardOrigin::NewHighScore) co_await engine::WaitForSeconds(HIGH_SCORE_EXTRA);
            if (tapLabel) tapLabel->text = TAP_TEXT;
            _tapTarget = 1.0f;
            _tapSpeed = 1.0f / TAP_FADE;
            // Ends a speed-up from SkipNow, so a skip lasts only until the prompt and the next
            // record runs at normal speed.
            engine::Time::SetTimeScale(1.0f);
            _waitingForTap = true;
            while (_waitingForTap) co_yield engine::Routine::NextFrame;
        }
        // More were queued meanwhile (several may show in a row over the game-over screen).
        if (RewardManager::rewardsToUnlockCount() > 0 && RewardManager::canShowMultipleQueuedCelebrations) {
            _rewardsToUnlock = RewardManager::GetRewardsToUnlockForCelebration();
            // Starts again at index 0 of the new list. An empty list falls through and ends the
            // routine.
            if (!_rewardsToUnlock.empty()) continue;
        }
        // The permission to show several in a row is withdrawn only when the queue is empty; with
        // records still pending it stays as it was.
        if (RewardManager::rewardsToUnlockCount() == 0) RewardManager::canShowMultipleQueuedCelebrations = false;
        break;
    }
    // Cleared before Close, so a Hide that follows finds no routine id and does not try to stop
    // the routine that is just ending.
    _routine = 0;
    _celebrationHasStarted = false;
    Close();
}

void CelebrationPopup::Close() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->RemovePopup(SCREEN_NAME);
}

void CelebrationPopup::Update() {
    Step(tapLabel, _tapTarget, _tapSpeed);
    Step(rewardLabel, _rewardTarget, _rewardSpeed);
}

// A tap before the prompt is not remembered: the flag is already false, and the routine sets it to
// true later.
void CelebrationPopup::OnContinue() { _waitingForTap = false; }

void CelebrationPopup::SkipNow() {
    if (maySetTimeScale) engine::Time::SetTimeScale(SKIP_TIME_SCALE);
}

} // namespace lanebound
