// A directional light: parallel rays along the object's forward axis, with a colour and an
// intensity. Registered with the render system while enabled.
#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.0f;
    bool castShadows = false;

    // The direction the light travels in world space (the object's forward axis).
    glm::vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
