// Grid cell placement.
#include "engine/ui/UIGrid.h"

#include "engine/scene/GameObject.h"

namespace engine {

void UIGrid::Reposition() {
    const std::vector<Transform*> children = TakeChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        // With maxPerLine 3 and 200-unit cells, child 4 of a horizontal grid has along 1 and
        // across 1, which puts it at (200, -200).
        const int along = maxPerLine > 0 ? index % maxPerLine : index;
        const int across = maxPerLine > 0 ? index / maxPerLine : 0;
        const bool horizontal = arrangement == Arrangement::Horizontal;
        const float x = (horizontal ? along : across) * cellWidth;
        const float y = -(horizontal ? across : along) * cellHeight;
        Transform* child = children[i];
        // Depth is kept; only x and y belong to the grid.
        child->SetLocalPosition({x, y, child->LocalPosition().z});
    }
}

} // namespace engine
