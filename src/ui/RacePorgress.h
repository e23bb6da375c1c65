// The race display's position bar: a vertical bar from the start (bottom) to the finish line
// (top) with a marker for the player and one for each opponent, placed by how far each has run.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Transform;
class UILabel;
class UISprite;
} // namespace engine

namespace lanebound {

class RacePorgress : public engine::Component {
public:
    // origin = the bar's local y, height = the bar sprite's height.
    void Awake() override;
    // Places the markers for the runners' z (of finishZ) and shows the rank.
    void SetPos(float mine, float z1, float z2, int rank, float finishZ);
    // A marker's local y for a z on a course of finishZ: the bar's bottom at 0, its top at the finish.
    float MarkerY(float z, float finishZ) const;

    engine::Transform* mine = nullptr;
    engine::Transform* other1 = nullptr;
    engine::Transform* other2 = nullptr;
    engine::UILabel* rank = nullptr;
    engine::UISprite* bg = nullptr;
    float height = 0.0f;
    float origin = 0.0f;
};

} // namespace lanebound
