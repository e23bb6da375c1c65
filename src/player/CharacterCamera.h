// The chase camera. The current character state writes a camera point and a look-at point every
// frame; the camera applies them after all updates, adds its shake, and measures its own forward
// speed for the scenery. It also offers a field-of-view punch and two shakes.
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class Animation;
class Camera;
class GameObject;
} // namespace engine

namespace lanebound {

class CharacterCamera : public engine::Component {
public:
    static constexpr float SHAKE_DURATION = 0.3f;
    static constexpr float SHAKE_STRENGTH = 100.0f;

    // The scene's chase camera, found on first use and cached.
    static CharacterCamera* Instance();

    void Awake() override;
    // After every update of the frame: place the camera at position + shake, looking at target + shake.
    void LateUpdate() override;

    // The running shake: 0.3 s of growing random offsets fading out; the last step leaves no offset.
    // With reduced motion neither shake moves the camera, and a punch goes a third as far.
    void Shake();
    // One random offset of the given intensity, kept until changed.
    void Shake(float intensity);
    void ResetShake();
    // A field-of-view punch: out to start·multiplier and back over `time` s; ignored while one runs.
    void FOVGip(float time, float multiplier);

    engine::Camera* Camera() const { return _camera; }
    // A camera distance along z set for a 16:9 reference, rescaled for this camera's aspect ratio
    // (a portrait default without a camera).
    float RescaleForAspect(float z) const;
    engine::Animation* Anim() const { return anim; }

    glm::vec3 position{0.0f};
    glm::vec3 target{0.0f, 0.0f, 1.0f};
    // Forward speed of the camera, units/s, measured every frame.
    float speed = 0.0f;
    engine::GameObject* environmentBackground = nullptr;
    glm::vec3 diff{0.0f};
    bool fovGipping = false;
    float lastZ = 0.0f;
    glm::vec3 shake{0.0f};
    engine::Animation* anim = nullptr;

private:
    engine::Routine ShakeRoutine();
    engine::Routine FovGipRoutine(float time, float multiplier);
    static glm::vec3 InsideUnitSphere();

    engine::Camera* _camera = nullptr;
};

} // namespace lanebound
