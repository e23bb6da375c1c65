// Turns the player's runner events into animation: runs, dodges, jumps, landings, stumbles and
// crashes cross-fade on the model's animation player, and a roll lasts exactly its clip, at whose
// end the body is told to stand up again.
#pragma once

#include "player/BasePlayer.h"

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class GameObject;
} // namespace engine

namespace lanebound {

class Character;
class CharacterModel;
class CharacterRenderingEffects;
class Flypack;
class Game;
class Helmet;
class SpringJump;

class CharacterRendering : public engine::Component {
public:
    // The action table: each action plays one name drawn from its list.
    struct AnimationNames {
        std::vector<std::string> Run{"run"};
        std::vector<std::string> BackRun{"run_Rotation"};
        std::vector<std::string> Land{"landing"};
        std::vector<std::string> Jump{"jump", "jump2", "jump_salto"};
        std::vector<std::string> Hangtime{"hangtime"};
        std::vector<std::string> Roll{"roll"};
        std::vector<std::string> DodgeLeft{"dodgeLeft"};
        std::vector<std::string> DodgeRight{"dodgeRight"};
        std::vector<std::string> HitMid{"hitMid"};
        std::vector<std::string> HitUpper{"hitUpper"};
        std::vector<std::string> HitLower{"hitLower"};
        std::vector<std::string> HitMoving{"hitMoving"};
        std::vector<std::string> FallWater{"intoWater"};
        std::vector<std::string> Stumble{"stumble"};
        std::vector<std::string> StumbleMix{"stumble"};
        std::vector<std::string> StumbleLeftSide{"stumbleLeftSide"};
        std::vector<std::string> StumbleRightSide{"stumbleRightSide"};
        std::vector<std::string> StumbleLeftCorner{"stumbleLeftCorner"};
        std::vector<std::string> StumbleRightCorner{"stumbleRightCorner"};
        // The flight's set and the spring jump's set.
        std::vector<std::string> JetpackRun{"flyRun"};
        std::vector<std::string> JetpackDodgeLeft{"flyDodgeLeft"};
        std::vector<std::string> JetpackDodgeRight{"flyDodgeRight"};
        std::vector<std::string> PogostickRun{"springRun"};
        std::vector<std::string> PogostickHangtime{"springHangtime"};
        std::vector<std::string> PogostickDodgeLeft{"springDodgeLeft"};
        std::vector<std::string> PogostickDodgeRight{"springDodgeRight"};
    };
    // The helmet clip played when a helmet's own player has no clip of the runner's name.
    static constexpr const char* DEFAULT_HELMET_ANIMATION = "run";

    AnimationNames Animations;

    // Cross-fade and queue times of the actions, s (an opponent's looks use them too).
    static constexpr float CROSS_FADE_JUMP = 0.15f;
    static constexpr float CROSS_FADE_HANGTIME = 0.3f;
    static constexpr float CROSS_FADE_LAND = 0.05f;
    static constexpr float QUEUE_AFTER_LAND = 0.1f;
    static constexpr float CROSS_FADE_DODGE = 0.02f;
    static constexpr float QUEUE_AFTER_DODGE = 0.4f;
    static constexpr float CROSS_FADE_ROLL = 0.1f;
    static constexpr float QUEUE_AFTER_ROLL = 0.2f;

    // Finds the runner and its model's animation player and subscribes to their events.
    void Start() override;
    void OnDestroy() override;

    // True between a roll's start and the end of its clip.
    bool IsRollAnimating() const { return _rolling; }
    // Ends a running roll at once (a headstart does this).
    void EndRollNow();
    // The helmet's clip for a runner clip: the same name when its player has it, else the default.
    std::string GetHelmetAnimationName(const std::string& clip) const;
    // The clip lists the run, dodges and hangtime now draw from (the flight and the spring jump
    // have their own).
    const std::vector<std::string>& CurrentRun() const { return *_run; }
    const std::vector<std::string>& CurrentHangtime() const { return *_hangtime; }

private:
    // One name of the list; lists are short, so the choice uses the shared random source.
    static const std::string& Pick(const std::vector<std::string>& names);
    bool Has(const std::string& clip) const;
    void CrossFade(const std::string& clip, float fade);
    void QueueRun(float fade);
    void PlayRunAtSpeed(const std::string& clip);
    float NormalizedSpeed() const;

    void OnSwitchToRunning();
    void BackToRunningSet();
    // A helmet ride starts: its model's own player (if any) mirrors the runner's clips from now on.
    void OnSwitchToHelmet(engine::GameObject* helm);
    // The power-up meshes on the runner while their flight or spring jump lasts.
    static void ShowMesh(engine::GameObject* mesh, bool shown);
    void OnSwitchToFlypack();
    void FlypackOnStop();
    void SpringJumpOnStart();
    void SpringJumpOnStop();
    void SetStumbleActive(bool active);
    bool HelmetActive() const;
    // The blob shadow shows only while the runner is on the ground.
    void ShowShadow(bool grounded);
    void HandleCrash();

    void HandleIntro();
    // The menu is staged: the runner stands at rest and now and then rummages, until the intro.
    void HandleMenu();
    void HandleChangeTrack(BasePlayer::OnChangeTrackDirection direction);
    void HandleJump();
    void HandleHangtime();
    void HandleLanding();
    void HandleStumble(BasePlayer::StumbleType type, BasePlayer::StumbleHorizontalHit horizontal,
                       BasePlayer::StumbleVerticalHit vertical);
    engine::Routine RollSequence();

    Character* _character = nullptr;
    engine::Routine MenuRummage();

    engine::Animation* _animation = nullptr;
    CharacterModel* _model = nullptr;
    Helmet* _helmet = nullptr;
    engine::EventHandle _helmetHandle = 0;
    engine::WeakRef<engine::Animation> _helmetAnimation;
    const std::vector<std::string>* _run = &Animations.Run;
    const std::vector<std::string>* _dodgeLeft = &Animations.DodgeLeft;
    const std::vector<std::string>* _dodgeRight = &Animations.DodgeRight;
    const std::vector<std::string>* _hangtime = &Animations.Hangtime;
    CharacterRenderingEffects* _effects = nullptr;
    engine::EventHandle _haloHandle = 0, _criticalHitHandle = 0, _groundedHandle = 0;
    Flypack* _flypack = nullptr;
    SpringJump* _springJump = nullptr;
    engine::EventHandle _flypackStartHandle = 0, _flypackStopHandle = 0;
    engine::WeakRef<Game> _game;
    bool _rolling = false;
    float _rollEndTime = 0.0f;
    std::string _rollClip;
    engine::RoutineId _rollRoutine = 0;
    std::vector<std::pair<engine::Event<>*, engine::EventHandle>> _plainHandles;
    engine::EventHandle _introHandle = 0;
    engine::EventHandle _menuHandle = 0;
    engine::RoutineId _menuIdleRoutine = 0;
    engine::EventHandle _changeTrackHandle = 0;
    engine::EventHandle _landingHandle = 0;
    engine::EventHandle _stumbleHandle = 0;
};

} // namespace lanebound
