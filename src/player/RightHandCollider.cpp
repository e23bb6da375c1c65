// The high-five target on the runner's right hand.
#include "player/RightHandCollider.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lanebound {

namespace {
constexpr glm::vec3 IN_HAND{0.8f, 0.0f, 0.0f};
}

void RightHandCollider::Awake() { gameObject().SetActive(false); }

void RightHandCollider::Enable() {
    // Comes before the model test, so without a model the target is switched on but keeps its
    // present parent and placement.
    gameObject().SetActive(true);
    if (!_characterModel) return;
    // Tries the hand bone, then the arm, then the model itself, so a parent is always found.
    engine::Transform* hand = _characterModel->FindDeep(HAND_BONE);
    if (!hand) hand = _characterModel->FindDeep(ARM_FALLBACK);
    if (!hand) hand = _characterModel;
    transform().SetParent(hand, false);
    transform().SetLocalPosition(IN_HAND);
    // glm's quaternion constructor takes w first, so this is no rotation.
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().SetLocalScale(glm::vec3(1.0f));
}

} // namespace lanebound
