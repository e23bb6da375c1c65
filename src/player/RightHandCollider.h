// A touch target on the runner model's right hand (a high five): off until Enable() puts it in
// the hand; a press and a release of it are raised as events.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace lanebound {

class RightHandCollider : public engine::Component {
public:
    static constexpr const char* HAND_BONE = "BoneRightHand";
    // A model without a hand bone carries the target on its right arm.
    static constexpr const char* ARM_FALLBACK = "ArmRight";

    // Switches its object off until Enable().
    void Awake() override;
    // On, parented to the model's right hand at (0.8, 0, 0), unrotated and at unit scale.
    void Enable();
    // The touch on the target went down or up.
    void Press() { OnHi5Pressed.Invoke(); }
    void Release() { OnHi5Released.Invoke(); }

    engine::Transform* _characterModel = nullptr;

    engine::Event<> OnHi5Pressed;
    engine::Event<> OnHi5Released;
};

} // namespace lanebound
