// Dragging and restricting scroll view content.
#include "engine/ui/UIScrollView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Remembers the first child once it has been picked, so a later change in child order does not
// switch the content.
Transform* UIScrollView::Content() {
    if (!content && transform().ChildCount() > 0) content = transform().GetChild(0);
    return content;
}

// ResetPosition returns to this saved position, so content assigned after Awake is reset to the
// place saved for the earlier content, or to zero if there was none.
void UIScrollView::Awake() {
    if (Transform* c = Content()) _startPosition = c->LocalPosition();
}

void UIScrollView::ResetPosition() {
    if (Transform* c = Content()) c->SetLocalPosition(_startPosition);
}

// Repeats the choice made by Content() without storing it, since this method is const. The result
// stays empty, rather than a zero rectangle, when no widget is shown, and MoveRelative then skips
// the restriction.
std::optional<Rect> UIScrollView::ContentBounds() const {
    const Transform* c = content ? content : (transform().ChildCount() > 0 ? transform().GetChild(0) : nullptr);
    if (!c) return std::nullopt;
    std::optional<Rect> bounds;
    for (const UIWidget* w : c->gameObject().GetComponentsInChildren<UIWidget>()) {
        if (!w->IsShown()) continue;
        const Rect r = w->CanvasRect();
        bounds = bounds ? Rect::FromMinMax(glm::min(bounds->Min(), r.Min()), glm::max(bounds->Max(), r.Max())) : r;
    }
    return bounds;
}

void UIScrollView::MoveRelative(const glm::vec2& canvasDelta) {
    Transform* c = Content();
    if (!c) return;
    glm::vec2 d = canvasDelta;
    if (movement == Movement::Horizontal) d.y = 0.0f;
    if (movement == Movement::Vertical) d.x = 0.0f;

    const UIPanel* panel = gameObject().GetComponent<UIPanel>();
    const std::optional<Rect> bounds = ContentBounds();
    if (restrictWithinPanel && panel && panel->clipping == UIPanel::Clipping::Clip && bounds) {
        // Along each axis: content smaller than the view stays put against its start edge; larger
        // content may move only until its edge meets the view's edge.
        const Rect view = panel->ClipRect();
        // Both edges are tested where they would land after the move, and only the excess is taken
        // back. With a view of 0 to 100, content of -50 to 150 and a delta of 80, lo becomes 30,
        // so the delta shrinks to 50 and the content's edge stops exactly at 0.
        for (int axis = 0; axis < 2; ++axis) {
            const float lo = bounds->Min()[axis] + d[axis];
            const float hi = bounds->Max()[axis] + d[axis];
            const float viewLo = view.Min()[axis], viewHi = view.Max()[axis];
            if (hi - lo <= viewHi - viewLo) {
                d[axis] = 0.0f;
            } else if (lo > viewLo) {
                d[axis] -= lo - viewLo;
            } else if (hi < viewHi) {
                d[axis] += viewHi - hi;
            }
        }
    }
    // Canvas units and the content's parent space differ by the parent's scale.
    const glm::vec3 parentScale = c->Parent() ? c->Parent()->LossyScale() : glm::vec3(1.0f);
    glm::vec3 rootScale(1.0f);
    if (const UIRoot* root = gameObject().GetComponentInParent<UIRoot>()) rootScale = root->transform().LossyScale();
    // Multiplying by the root's scale turns canvas units into world units, and dividing by the
    // parent's scale turns those into the parent's local units. With a root scale of 0.01 and a
    // parent scale of 0.02, 10 canvas units become 5 local ones.
    const glm::vec3 local(d.x * rootScale.x / parentScale.x, d.y * rootScale.y / parentScale.y, 0.0f);
    c->SetLocalPosition(c->LocalPosition() + local);
}

void UIScrollView::BeginDrag() {
    _dragging = true;
    OnDragStarted.Invoke();
}

void UIScrollView::DragByScreenDelta(const glm::vec2& screenDelta) {
    const UIRoot* root = gameObject().GetComponentInParent<UIRoot>();
    // A delta needs only the scale, not the shift to the screen centre that ScreenToCanvas applies
    // to points. Without a root, pixels count as canvas units.
    MoveRelative(root ? screenDelta / root->PixelScale() : screenDelta);
}

void UIScrollView::EndDrag() {
    _dragging = false;
    OnDragFinished.Invoke();
}

} // namespace engine
