// The pursuers' looks and sound beyond their poses: the guard's running loop takes its tone from
// the game's sound descriptions, and the dog trots (its body bobs, its tail wags) in step with
// the guard's run clip.
#pragma once

#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace engine {
class Animation;
class Transform;
} // namespace engine

namespace lanebound {

class FollowingGuard;

class GuardLook : public engine::Component {
public:
    // Gives the guard's running loop its clip.
    void Start() override;
    // The dog's trot for this frame.
    void LateUpdate() override;

    // The dog's bob and tail wag at clip time t of a stride of `stride` seconds.
    static float TrotLift(float t, float stride, float height);
    static float TailAngle(float t, float stride, float wag);

    std::string loopSound = "GuardRun";
    engine::Animation* animation = nullptr;
    engine::Transform* dogBody = nullptr;
    engine::Transform* dogTail = nullptr;
    std::string runClip = "Guard_Run";
    float trotHeight = 0.7f;
    float tailWag = 30.0f;
    // The dog takes two strides to the guard's one.
    float stridesPerRun = 2.0f;

private:
    FollowingGuard* _guard = nullptr;
    glm::vec3 _dogRest{0.0f};
    glm::quat _tailRest{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace lanebound
