// The endless run's manager: the intro, the stumble death, the fatal hit (helmet absorption,
// tutorial check-point return, death), the fall to the ground, the dying sequence with its
// automatic revive or save-me offer, the delayed game-over hand-over and the revive hand-back.
#pragma once

#include "game/BaseGameManager.h"
#include "player/BasePlayer.h"

#include "engine/core/Event.h"
#include "engine/scene/WeakRef.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace lanebound {

class GameStats;

class EndlessManager : public BaseGameManager {
public:
    // The scene's endless manager, found on first use and cached.
    static EndlessManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Subscribes to the runner's stumbles and critical hits for the run.
    void StartNewGame() override;
    // Back to the menu: unsubscribes from the runner; waits one frame.
    engine::Routine TopMenu() override;
    // Lays the first track, resets the statistics and pans the camera in; ends in the running state.
    engine::Routine Intro() override;
    // A fatal hit: the helmet absorbs it, the tutorial returns to a check point, otherwise death.
    void HandleCriticalHit() override;
    bool IsDead() const override { return isDead; }
    // Interstitial accounting, then three frames later the run is banked and the game-over
    // screen shown.
    engine::Routine DelayGameOverScreen() override;
    // Game over: the run is counted and its coins and best score go into the profile, once per
    // run, whether or not any game-over screen shows them. Raises OnRunBanked.
    void BankRun();

    // The in-run headstart: the flypack as a headsprint (not once dead).
    void Megaheadstart();
    // The revive's last step: resumes power-ups, trains and play; a manual revive also stops this
    // manager's routines (a pending game-over among them) and switches to the running state.
    void ReviveNow(bool autoRevive);
    // The offer was declined or lapsed: game over, and 0.1 s later the top menu.
    engine::Routine SkipRevive();
    // The runner's events.
    void OnStumble(BasePlayer::StumbleType type, BasePlayer::StumbleHorizontalHit horizontal,
                   BasePlayer::StumbleVerticalHit vertical, const std::string& colliderName);
    void OnCriticalHit(BasePlayer::CriticalHitType type);

    bool isDead = false;
    bool canRevive = false;
    float reviveWaitTime = 3.0f; // kept for the scene data; the flow does not use it
    float backToCheckpointDelayTime = 0.7f;
    float backToCheckpointZoomTime = 1.0f;
    bool goingBackToCheckpoint = false;
    GameStats* stats = nullptr;
    float waitTimeBeforeScreen = 2.0f;
    float waitTimeBeforePopup = 2.0f;
    BasePlayer::CriticalHitType hitType = BasePlayer::CriticalHitType::None;
    bool isReadyForSlideinPowerups = false;
    float runTime = 0.0f;
    float runStartTime = 0.0f;
    // Scene data: the die sound and the runner's and camera's clips.
    std::shared_ptr<const engine::AudioClip> DieSound;
    std::string introTurnClip = "introTurn";
    std::string deathClip = "death2";
    std::string cameraPanClip = "startPan";
    // The longest the fall after a fatal hit waits for the ground.
    float fallTimeLimit = 2.0f;

    engine::Event<GameStats*> OnGameOver;
    // The run's statistics were banked into the profile: the run is over for good.
    engine::Event<GameStats*> OnRunBanked;
    engine::Event<> OnHeadstartInput;

private:
    engine::Routine StumbleDeath();
    engine::Routine FallToGround();
    engine::Routine DyingSequence();
    engine::Routine BackToCheckPoint();
    void Subscribe();
    void Unsubscribe();
    void PlayDieSound();
    // The player lifted a finger or the mouse button this frame.
    bool TapEnded() const;

    bool _runBanked = false;
    engine::EventHandle _stumbleHandle = 0;
    engine::EventHandle _criticalHitHandle = 0;
    engine::WeakRef<lanebound::Character> _subscribed;
    engine::AudioSource* _dieSource = nullptr;
};

} // namespace lanebound
