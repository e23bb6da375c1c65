// The glow of a pickup: a renderer and / or an animation shown and hidden with the pickup.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animation;
}

namespace lanebound {

class Glow : public engine::Component {
public:
    void Awake() override;
    void SetVisible(bool visible);

    engine::Component* meshRenderer = nullptr;
    engine::Animation* anim = nullptr;
};

} // namespace lanebound
