// Table placement by child sizes.
#include "engine/ui/UITable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {
// The child's extent relative to its own origin, from every widget on it and below it.
struct Extent {
    glm::vec2 lo{0.0f};
    glm::vec2 hi{0.0f};
};

Extent ChildExtent(const Transform& child) {
    std::optional<Extent> e;
    const glm::vec2 origin = UIWidget::CanvasPositionOf(child);
    for (const UIWidget* w : child.gameObject().GetComponentsInChildren<UIWidget>()) {
        const Rect r = w->CanvasRect();
        const glm::vec2 lo = r.Min() - origin, hi = r.Max() - origin;
        e = e ? Extent{glm::min(e->lo, lo), glm::max(e->hi, hi)} : Extent{lo, hi};
    }
    return e.value_or(Extent{});
}
} // namespace

void UITable::Reposition() {
    const std::vector<Transform*> children = TakeChildren();
    const int perRow = columns > 0 ? columns : 1;
    std::vector<Extent> extents;
    for (const Transform* c : children) extents.push_back(ChildExtent(*c));

    // Column widths and row heights are those of their largest cells.
    std::vector<float> columnWidth(static_cast<std::size_t>(perRow), 0.0f);
    std::vector<float> rowHeight((children.size() + perRow - 1) / perRow, 0.0f);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const glm::vec2 size = extents[i].hi - extents[i].lo;
        float& w = columnWidth[i % perRow];
        float& h = rowHeight[i / perRow];
        w = std::max(w, size.x);
        h = std::max(h, size.y);
    }

    float top = 0.0f;
    for (std::size_t row = 0; row < rowHeight.size(); ++row) {
        float left = 0.0f;
        for (int col = 0; col < perRow; ++col) {
            const std::size_t i = row * perRow + static_cast<std::size_t>(col);
            if (i >= children.size()) break;
            // Put the cell's top-left corner at (left + padding, top - padding).
            const float x = left + padding.x - extents[i].lo.x;
            const float y = top - padding.y - extents[i].hi.y;
            Transform* child = children[i];
            child->SetLocalPosition({x, y, child->LocalPosition().z});
            left += columnWidth[static_cast<std::size_t>(col)] + padding.x * 2.0f;
        }
        top -= rowHeight[row] + padding.y * 2.0f;
    }
}

} // namespace engine
