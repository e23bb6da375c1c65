// The celebration popup "CelebrationPopup": plays the queued celebrations (a character or helmet
// unlocked, a new high score) one after another. Each record shows its title, name or score;
// half a second in it leaves the pending list (so a quit after that never shows it again), a high
// score stays a second more, then "Tap to continue" fades in and a tap moves on. With nothing
// to celebrate the popup closes at once.
#pragma once

#include "profile/CelebrationReward.h"
#include "ui/UIBaseScreen.h"

#include <vector>

namespace engine {
class UIButton;
class UILabel;
class UISprite;
} // namespace engine

namespace lanebound {

class CelebrationPopup : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "CelebrationPopup";
    static constexpr const char* TAP_TEXT = "Tap to continue";
    static constexpr float LEAVES_PENDING_AFTER = 0.5f;
    static constexpr float HIGH_SCORE_EXTRA = 1.0f;
    static constexpr float NEXT_RECORD_DELAY = 0.35f;
    static constexpr float TAP_FADE = 0.5f;
    static constexpr float LABEL_FADE = 0.2f;

    void Awake() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    // A tap on the popup: moves on once "Tap to continue" is up.
    void OnContinue();
    // The skip button: four times the speed, when the template allows it.
    void SkipNow();
    bool WaitingForTap() const { return _waitingForTap; }
    // The record on show (valid while the popup runs).
    const CelebrationReward* Current() const;
    // The title a record shows.
    static std::string TitleFor(const CelebrationReward& record);
    // The name under it: the theme's title or the character's name, the helmet's name; none for a score.
    static std::string NameFor(const CelebrationReward& record);

    engine::UIButton* continueButton = nullptr;
    engine::UILabel* titleLabel = nullptr;
    engine::UILabel* rewardLabel = nullptr;
    engine::UILabel* scoreLabel = nullptr;
    engine::UILabel* tapLabel = nullptr;
    engine::UISprite* icon = nullptr;
    // Whether the skip may speed time up (set by a template that offers a skip).
    bool maySetTimeScale = false;

private:
    void SetUp();
    void Close();
    void ShowRecord(const CelebrationReward& record);
    engine::Routine Celebrate();

    std::vector<CelebrationReward> _rewardsToUnlock;
    int _currentReward = 0;
    bool _waitingForTap = false;
    bool _celebrationHasStarted = false;
    float _timeScaleBeforeCelebrationPopup = 1.0f;
    engine::RoutineId _routine = 0;
    // The tap label's and the reward label's fades: where they head, in alpha per second.
    float _tapTarget = 0.0f, _tapSpeed = 0.0f;
    float _rewardTarget = 0.0f, _rewardSpeed = 0.0f;
};

} // namespace lanebound
