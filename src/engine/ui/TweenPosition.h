// Moves the object's local position (or world position with worldSpace) from `from` to `to`.
#pragma once

#include "engine/ui/UITweener.h"

#include <glm/glm.hpp>

namespace engine {

class TweenPosition : public UITweener {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    bool worldSpace = false;

    // Plays from the object's present position to `target` over `seconds`.
    static TweenPosition& Begin(GameObject& object, float seconds, const glm::vec3& target);

protected:
    void OnUpdate(float t) override;
};

} // namespace engine
