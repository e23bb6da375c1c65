// Stands in for the runner's rendering until it exists: the rendering ends a roll when the roll
// clip has played (0.6 s); without it a roll would never end. Remove once the character
// rendering is in the game scene.
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class Character;

class RollClipStandIn : public engine::Component {
public:
    static constexpr float ROLL_CLIP_LENGTH = 0.6f;

    void Awake() override;
    // Ends the body's roll once the clip's length has passed since it began.
    void Update() override;

private:
    Character* _character = nullptr;
    bool _rolling = false;
    float _endTime = 0.0f;
};

} // namespace lanebound
