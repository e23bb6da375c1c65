// The corners of the in-run display "IngameUI", laid out for the canvas it has: the display is
// scaled whole (the window's and the player's HUD scale), so a larger scale leaves fewer of its
// units on screen and the corners reflow to keep apart. Top left: the pause button, the power-up
// bars under it. Top right: score, coins and meters (as wide as the room beside the pause button
// allows; the numbers shrink to fit), the multiplier badge beside the score or, without room,
// under the meters, the high-score box under them. Bottom right: the helmet button, the hints to
// its left (in the middle while there is no helmet button). The run-start offers take the freer of the bands under the corners (the whole width
// above the helmet button, or beside it above the hints), drawn smaller when even that band is
// short. Groups that do not fit their column are drawn smaller, never their neighbours moved over.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace lanebound {

class IngameLayout : public engine::Component {
public:
    // Where a group goes: its anchor offset (display units, from its template's anchor corner to its
    // pivot), its own scale and, for labels, its box width.
    struct Placement {
        glm::vec2 offset{0.0f};
        float scale = 1.0f;
        float width = 0.0f;
    };
    struct Arrangement {
        float numbersWidth = 0.0f;
        bool badgeBesideScore = true;
        Placement multiplier, highScore, powerupBars, offers, hints;
        float countdownWidth = 0.0f;
        // Each group's room as laid out, from the top-left corner, y down, display units.
        std::vector<std::pair<std::string, engine::Rect>> rooms;
    };

    static constexpr float MARGIN = 40.0f;
    static constexpr float GAP = 20.0f;
    // Power-up bars the left column keeps room for.
    static constexpr int BAR_ROOM = 4;

    // The arrangement for a canvas of `canvas` display units, with or without the helmet button.
    static Arrangement Arrange(glm::vec2 canvas, bool helmetShown = true);

    void LateUpdate() override;
};

} // namespace lanebound
