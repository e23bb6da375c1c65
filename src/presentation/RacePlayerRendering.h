// The looks of a race opponent: the character of the race it replays, its shirt and cap in the
// opponent's own colour, cross-fading run, jump,
// hangtime, landing, dodge and roll clips on the body's events with the action names of the
// player's runner (CharacterRendering::AnimationNames), and a halo blink after a race hit; posed
// only where frames are drawn.
#pragma once

#include "presentation/CharacterRendering.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Animation;
} // namespace engine

namespace lanebound {

class RacePlayer;

class RacePlayerRendering : public engine::Component {
public:
    // The palette entries worn in the opponent's own colour.
    static constexpr const char* COLOURED_ENTRIES[] = {"shirt", "cap"};

    CharacterRendering::AnimationNames Animations;

    // Finds the body and the model's animation player, colours the model and subscribes.
    void Start() override;
    void OnDestroy() override;

private:
    void CrossFade(const std::vector<std::string>& names, float fade);
    void QueueRun(float fade);
    void Colour();

    RacePlayer* _body = nullptr;
    engine::Animation* _animation = nullptr;
    std::vector<std::pair<engine::Event<>*, engine::EventHandle>> _plainHandles;
    engine::EventHandle _changeTrackHandle = 0;
    engine::EventHandle _landingHandle = 0;
};

} // namespace lanebound
