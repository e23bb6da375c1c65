// Stacks its children by their own sizes: each child's rectangle (its widgets, in the child's
// units) is placed below the previous one with `padding` around every cell; with columns > 0 the
// cells fill rows of that many, each column as wide as its widest cell. The top-left corner of
// the first cell is at the table's origin. Repositions at start and whenever repositionNow is set.
#pragma once

#include "engine/ui/UILayout.h"

#include <glm/glm.hpp>

namespace engine {

class UITable : public UILayout {
public:
    // 0: one column.
    int columns = 0;
    glm::vec2 padding{0.0f};

    void Reposition() override;
};

} // namespace engine
