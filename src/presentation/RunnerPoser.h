// Gives the jointed runner figure its poses: each frame it reads which clips of the model's
// animation player play (weight, clip time) and turns the limbs and the body by small procedural
// pose functions per clip, blended by weight. The pose table is data on the runner's template.
#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <map>
#include <string>

namespace engine {
class Animation;
class Transform;
} // namespace engine

namespace lanebound {

class RunnerPoser : public engine::Component {
public:
    // How a pose's offsets follow the clip time t in [0, 1].
    enum class Envelope {
        Hold,  // the whole pose for the whole clip
        Bell,  // in and back out: sin(pi t)
        Rise,  // eases in and stays: smoothstep(t)
        Fall,  // starts full and eases out: 1 - smoothstep(t)
    };

    // One clip's pose. Angles are degrees added to the limb's rest pose (positive pitch swings a
    // hanging limb backwards and tips the body forwards; positive lean tips the body to the left).
    struct Pose {
        Envelope envelope = Envelope::Hold;
        float armLeft = 0.0f, armRight = 0.0f;
        float legLeft = 0.0f, legRight = 0.0f;
        float torso = 0.0f;
        float pitch = 0.0f; // the whole body, about its pivot
        float lean = 0.0f;
        float drop = 0.0f;  // the whole body down by this much
        // The stride, once per pass of the clip: legs and arms swing in opposition, the body bobs.
        float legSwing = 0.0f, armSwing = 0.0f, bob = 0.0f;
        // Whole forward turns of the body over the clip (a roll), eased in and out.
        float turns = 0.0f;
    };

    // The objects the poses move; found by name under the model when not set.
    engine::Animation* animation = nullptr;
    engine::Transform* body = nullptr;
    // The body turns and leans about this point (in the model's space): about the figure's middle.
    glm::vec3 pivot{0.0f, 5.0f, 0.0f};
    // Clip name -> pose; clips without a pose leave the figure at rest for their weight.
    std::map<std::string, Pose, std::less<>> poses;

    // Reads a pose table {"clip": {"envelope": "Bell", "legLeft": -40, ...}}; false with a message.
    static bool ReadPoses(const nlohmann::json& j, std::map<std::string, Pose, std::less<>>& out, std::string& error);

    void Start() override;
    void LateUpdate() override;

    // The blended pose of the clips playing now (what LateUpdate applies).
    Pose CurrentPose() const;

private:
    enum Limb { ARM_LEFT, ARM_RIGHT, LEG_LEFT, LEG_RIGHT, TORSO, LIMB_COUNT };
    struct Joint {
        engine::Transform* transform = nullptr;
        glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // The pose's offsets at clip time t (wrapped into [0, 1] for looping clips).
    static Pose Evaluate(const Pose& pose, float t);
    void Apply(const Pose& pose);

    std::array<Joint, LIMB_COUNT> _joints{};
    glm::quat _bodyRest{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _bodyRestPosition{0.0f};
};

} // namespace lanebound
