// The pursuers (a guard and his dog) running behind the runner: a varying distance behind, the
// runner's lane and ground height followed with smoothing, its jumps, rolls and dodges copied as
// they reach the spot where the runner made them, a close-in after a stumble and a fall-back, and
// the catch pair played with the runner. The run flow that decides when they close in sits above.
#pragma once

#include "player/BasePlayer.h"
#include "player/SmoothDampFloat.h"

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class AudioSource;
class Renderer;
class Transform;
} // namespace engine

namespace lanebound {

class Character;
class RunnerGameLink;

class FollowingGuard : public engine::Component {
public:
    // The pursuers' clip lists: one name of a list is drawn at each use.
    struct DefaultAnimations {
        std::vector<std::string> introGuard{"Guard_Intro"};
        std::vector<std::string> runGuard{"Guard_Run"};
        std::vector<std::string> jumpGuard{"Guard_Jump"};
        std::vector<std::string> dodgeLeftGuard{"Guard_DodgeLeft"};
        std::vector<std::string> dodgeRigthGuard{"Guard_DodgeRight"};
        std::vector<std::string> rollGuard{"Guard_Roll"};
        std::vector<std::string> catchupGuard{"Guard_Catchup"};
    };
    // One catch: the runner's clip and the pursuers' clip, played together. The lengths register
    // the clips with players that do not have them yet.
    struct CatchAnimationSet {
        std::string avatar;
        std::string guard;
        float catchAvatarAnimationPlayOffset = 0.0f;
        float waitTimeBeforeScreen = 0.0f;
        float avatarLength = 1.5f;
        float guardLength = 1.5f;
    };

    static constexpr const char* RUN_CLIP = "Guard_Run";
    static constexpr const char* DEATH_MOVING_CLIP = "Guard_death_moving";
    static constexpr const char* WATER_CLIP = "FallIntoWater";

    // The scene's guard, or nullptr in a scene without one.
    static FollowingGuard* Instance();

    // Takes the runner, the players and the pursuers' start positions, and registers the catch
    // clips. Must run before the guard follows anything; OnEnable calls it when it has not run.
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The placement, after the frame's movement.
    void LateUpdate() override;

    // Stops the guard's sequences and puts the pursuers close (min) or far (max) behind.
    void Restart(bool close);
    // From far to close over the duration (catchUpDuration without one): shown, the catch-up clip,
    // the running loop fading in. Nothing when already close.
    void CatchUp();
    void CatchUp(float duration);
    // From close to far over the duration (resetCatchUpDuration without one); the loop fades out
    // over twice as long and then the pursuers hide, unless the runner is dead. Nothing when far.
    void ResetCatchUp();
    void ResetCatchUp(float duration);
    // The catch: the pair's clips and the pursuers moved onto the runner; raises OnCatchPlayer.
    // Not during a spring jump. `random` false prefers doubleStumbleCatchAnimationToPlay.
    void CatchPlayer(bool random);
    // The run's intro: the guard placed at (0, 0, -6), the intro clip then a run clip.
    void PlayIntro();
    void HitByTrainSequence();
    void FallIntoWater();
    // The game paused or resumed: the running loop follows.
    void HandleOnPauseChange(bool pause);
    // Every pursuer renderer on or off; clears `caught`.
    void ShowEnemies(bool show);
    void ResetModelRootPosition();

    // The runner's events.
    void OnJump();
    void OnRollNoAnimation();
    void OnRoll();
    void OnChangeTrack(BasePlayer::OnChangeTrackDirection direction);

    // ---- Scene data ----
    DefaultAnimations defaultAnimations;
    float distanceToCharacterMin = 10.0f;
    float distanceToCharacterMax = 50.0f;
    float catchUpDuration = 0.7f;
    float resetCatchUpDuration = 1.5f;
    float lastGroundedSmoothTime = 0.3f;
    float xSmoothTime = 0.1f;
    float gravity = 200.0f;
    engine::Animation* guardAnimation = nullptr;
    std::vector<CatchAnimationSet> caughtPair;
    int debugCatchAnimationToPlay = -1;
    int doubleStumbleCatchAnimationToPlay = -1;
    std::vector<engine::Transform*> enemies;
    float guardProximityLoopVolume = 0.9f;
    // The running loop's player (the guard's own object gets one when the scene names none).
    engine::AudioSource* proximityLoop = nullptr;
    // Asked before hiding the pursuers after a fall-back: a caught runner stays with them.
    std::function<bool()> isRunnerDead;

    // ---- State ----
    bool isShowing = false;
    bool caught = false;
    bool closeToCharacter = false;
    float distanceToCharacter = 10.0f;
    std::vector<glm::vec3> enemiesStartPos;
    bool isPaused = true;
    float lastGroundedSmooth = 0.0f;
    float lastGroundedVelocity = 0.0f;
    float verticalSpeed = 0.0f;
    float y = 0.0f;
    SmoothDampFloat x;

    // (avatar clip name, catch-up time, wait before the screen)
    engine::Event<const std::string&, float, float> OnCatchPlayer;

private:
    // One name of the list, from the guard's own random source: the pursuers' clip choice never
    // moves the game's shared draws, so a seeded run plays the same with or without them.
    const std::string& Pick(const std::vector<std::string>& names);
    void PlayClip(const std::string& clip, float fade);
    void QueueRun(float fade);
    float CurrentSpeed() const;
    float DelayToRunnerSpot() const;
    void Subscribe();
    void Unsubscribe();
    engine::Routine CatchUpRoutine(float duration);
    engine::Routine ResetCatchUpRoutine(float duration);
    engine::Routine LoopFadeOut(float duration);
    engine::Routine MoveEnemiesToRunner(float duration, bool fixedTarget);
    engine::Routine DelayedJump(float delay);
    engine::Routine DelayedRollDrop(float delay);
    engine::Routine HitByTrainRoutine();
    engine::Routine FallIntoWaterRoutine();

    bool _initialized = false;
    Character* _character = nullptr;
    RunnerGameLink* _game = nullptr;
    engine::Animation* _runnerAnimation = nullptr;
    std::vector<engine::Renderer*> _renderers;
    engine::Random _random{0x6a7264};
    engine::WeakRef<Character> _subscribed;
    engine::EventHandle _jumpHandle = 0, _rollHandle = 0, _rollGuardHandle = 0, _trackHandle = 0;
};

} // namespace lanebound
