// The runner's own sounds: jumps, rolls, landings, lane-change whooshes, stumbles by kind and the
// crash, each a named sound description played through the sound manager.
#pragma once

#include "player/BasePlayer.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <vector>

namespace lanebound {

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

    // The runner body whose events are heard; the one on this object when not set.
    BasePlayer* character = nullptr;

    void Start() override;
    void OnDestroy() override;

private:
    static void Play(const std::string& sound);

    std::map<BasePlayer::StumbleType, std::string*> _stumbleClips;
    std::vector<std::pair<engine::Event<>*, engine::EventHandle>> _plainHandles;
    engine::EventHandle _changeTrackHandle = 0;
    engine::EventHandle _landingHandle = 0;
    engine::EventHandle _stumbleHandle = 0;
    engine::EventHandle _criticalHitHandle = 0;
};

} // namespace lanebound
