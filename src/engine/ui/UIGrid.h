// Lays its children out in cells of a fixed size: left to right then downwards (Horizontal) or
// top to bottom then rightwards (Vertical), maxPerLine cells per line (0: a single line). The
// first cell sits at the grid's origin; rows go down (-y). Repositions at start and whenever
// repositionNow is set.
#pragma once

#include "engine/ui/UILayout.h"

namespace engine {

class UIGrid : public UILayout {
public:
    enum class Arrangement { Horizontal, Vertical };

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    int maxPerLine = 0;
    void Reposition() override;
};

} // namespace engine
