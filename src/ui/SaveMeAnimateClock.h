// The save-me offer's clock: a radially filled sprite and the seconds left as a number.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class UILabel;
class UISprite;
} // namespace engine

namespace lanebound {

class SaveMeAnimateClock : public engine::Component {
public:
    // Draws the clock at `amount` (0..1 of the offer left): fill = amount, label = whole seconds.
    // Without a sprite it logs "ClockSprite == NULL" (once per missing sprite) and draws nothing.
    void FillSpriteAmount(float amount);

    engine::UISprite* clockSprite = nullptr;
    engine::UILabel* timeLabel = nullptr;

private:
    bool _reportedMissingSprite = false;
};

} // namespace lanebound
