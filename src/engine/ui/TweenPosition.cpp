// Position tween.
#include "engine/ui/TweenPosition.h"

namespace engine {

TweenPosition& TweenPosition::Begin(GameObject& object, float seconds, const glm::vec3& target) {
    TweenPosition* existing = object.GetComponent<TweenPosition>();
    const bool world = existing && existing->worldSpace;
    const glm::vec3 start = world ? object.transform().Position() : object.transform().LocalPosition();
    TweenPosition& tween = UITweener::Begin<TweenPosition>(object, seconds);
    tween.from = start;
    tween.to = target;
    // Begin sampled the old ends; put the object back where it stands now, within the same frame.
    tween.Sample(0.0f);
    return tween;
}

void TweenPosition::OnUpdate(float t) {
    const glm::vec3 p = from + (to - from) * t;
    if (worldSpace) {
        transform().SetPosition(p);
    } else {
        transform().SetLocalPosition(p);
    }
}

} // namespace engine
