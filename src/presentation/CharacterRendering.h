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
}

namespace lanebound {

class Character;
class Game;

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
    };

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

private:
    // One name of the list; lists are short, so the choice uses the shared random source.
    static const std::string& Pick(const std::vector<std::string>& names);
    bool Has(const std::string& clip) const;
    void CrossFade(const std::string& clip, float fade);
    void QueueRun(float fade);
    void PlayRunAtSpeed(const std::string& clip);
    float NormalizedSpeed() const;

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
