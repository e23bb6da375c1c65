/*
 * Turns each runner's distance into a height on the bar: Awake reads the bar's middle and height
 * once, and SetPos moves the markers through MarkerY.
 */
#include "ui/RacePorgress.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <string>

namespace lanebound {

void RacePorgress::Awake() {
    if (!bg) return;
    origin = bg->transform().LocalPosition().y;
    height = bg->height;
}

float RacePorgress::MarkerY(float z, float finishZ) const {
    // A finish at or below zero keeps the marker at the bottom, and running past the line keeps it
    // at the top. With origin 100 and height 600, z 250 of 1000 gives -50.
    const float share = finishZ > 0.0f ? std::clamp(z / finishZ, 0.0f, 1.0f) : 0.0f;
    return origin - 0.5f * height + share * height;
}

void RacePorgress::SetPos(float z, float z1, float z2, int place, float finishZ) {
    const auto put = [this, finishZ](engine::Transform* marker, float at) {
        if (!marker) return;
        glm::vec3 p = marker->LocalPosition();
        p.y = MarkerY(at, finishZ);
        marker->SetLocalPosition(p);
    };
    put(mine, z);
    put(other1, z1);
    put(other2, z2);
    if (rank) rank->text = std::to_string(place);
}

} // namespace lanebound
