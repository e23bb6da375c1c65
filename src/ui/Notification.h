// The badge dots of a menu part (the red dots on its buttons): dot k is lit while any badge kind in
// the mask ids[k] has something waiting (bit 0 an achievement to collect, 1 the daily reward, 2 a
// better top-run rank, 3 a character or look the player can afford). It redraws when it is shown
// and whenever the badge data changed since it last drew.
#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace engine {
class UISprite;
}

namespace lanebound {

class Notification : public engine::Component {
public:
    void OnEnable() override;
    void LateUpdate() override;
    void Redraw();

    std::vector<engine::UISprite*> dots;
    // One mask per dot; a dot without a mask stays dark.
    std::vector<int> ids;

private:
    std::uint64_t _drawnGeneration = 0;
};

} // namespace lanebound
