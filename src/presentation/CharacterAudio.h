// The runner's own sounds: jumps, rolls, landings, lane-change whooshes, stumbles by kind, the
// crash, the head start and a flight's power-up jingle, each a named sound description played through
// the sound manager; and the flypack's loop over the music while the runner flies.
#pragma once

#include "player/BasePlayer.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <map>
#include <string>
#include <vector>

namespace lanebound {

class EndlessManager;
class Flypack;

class CharacterAudio : public engine::Component {
public:
    std::string JumpSound = "Jump";
    std::string RollSound = "Roll";
    std::string LandingSound = "Landing";
    std::string DodgeLeft = "Whoosh";
    std::string DodgeRight = "Whoosh";
    std::string StumbleSound = "Stumble";
    std::string StumbleBushSound = "Stumble";
    std::string StumbleSideSound = "Stumble";
    std::string DieSound = "Crash";
    // The power-up jingle of a flypack's start.
    std::string PowerupSound = "PowerUpJingle";
    // Played when a flight ends, unless the flight plays its own.
    std::string PowerdownSound;
    std::string TurboHeadstartSound = "HeadStart";

    // The runner body whose events are heard; the one on this object when not set.
    BasePlayer* character = nullptr;

    void Start() override;
    void OnDestroy() override;

private:
    static void Play(const std::string& sound);
    void OnFlypackStart(bool isHeadStart);
    void OnFlypackStop();

    std::map<BasePlayer::StumbleType, std::string*> _stumbleClips;
    std::vector<std::pair<engine::Event<>*, engine::EventHandle>> _plainHandles;
    engine::EventHandle _changeTrackHandle = 0;
    engine::EventHandle _landingHandle = 0;
    engine::EventHandle _stumbleHandle = 0;
    engine::EventHandle _criticalHitHandle = 0;
    engine::WeakRef<Flypack> _flypack;
    engine::EventHandle _flypackStartHandle = 0;
    engine::EventHandle _flypackStopHandle = 0;
    engine::WeakRef<EndlessManager> _endless;
    engine::EventHandle _headstartHandle = 0;
};

} // namespace lanebound
