// Scales the object's local scale from `from` to `to` (pulses, pop-ins).
#pragma once

#include "engine/ui/UITweener.h"

#include <glm/glm.hpp>

namespace engine {

class TweenScale : public UITweener {
public:
    glm::vec3 from{1.0f};
    glm::vec3 to{1.0f};

protected:
    void OnUpdate(float t) override { transform().SetLocalScale(from + (to - from) * t); }
};

} // namespace engine
