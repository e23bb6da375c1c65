// The race display "MatchIngameUI", laid out for the canvas it has: like the in-run display it is
// scaled whole (the window's and the player's HUD scale), so a larger scale leaves fewer of its
// units on screen and its parts reflow to keep apart. Top left: the pause button. Top right: the
// race clock beside the pause button, or under it where the room beside is too narrow for its
// whole width (its digits shrink to fit what room there is), and under the clock the place with
// its caption. Left: the position bar, between the pause button and the bottom (or the energy where that
// reaches over to it), drawn shorter where the column is short. Bottom right: the energy and the
// sprint button, drawn smaller where the bar's column would meet them.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <string>
#include <utility>
#include <vector>

namespace lanebound {

class RaceLayout : public engine::Component {
public:
    struct Arrangement {
        // The clock: beside the pause button or under it, its top and its box width.
        bool clockBeside = true;
        float clockTop = 0.0f;
        float clockWidth = 0.0f;
        // The place row: how far below its own place it sits, and its scale.
        float placeDrop = 0.0f;
        float placeScale = 1.0f;
        // The position bar: its anchor offset from the left middle, and its scale.
        glm::vec2 barOffset{0.0f};
        float barScale = 1.0f;
        // The energy and the sprint button: their scale (both keep the bottom-right corner).
        float energyScale = 1.0f;
        float countdownWidth = 0.0f;
        // Each part's room as laid out, from the top-left corner, y down, display units.
        std::vector<std::pair<std::string, engine::Rect>> rooms;
    };

    static constexpr float MARGIN = 40.0f;
    static constexpr float GAP = 20.0f;

    // The arrangement for a canvas of `canvas` display units.
    static Arrangement Arrange(glm::vec2 canvas);

    void LateUpdate() override;
};

} // namespace lanebound
