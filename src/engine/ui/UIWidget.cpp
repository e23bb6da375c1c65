// Widget placement in the canvas, clipping, alpha and anchoring.
#include "engine/ui/UIWidget.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {

namespace {
// A widget outside any root's hierarchy falls back to the first registered root. The result is
// null only when there is no such root or no UI system.
UIRoot* RootOf(const Transform& t) {
    if (UIRoot* root = t.gameObject().GetComponentInParent<UIRoot>()) return root;
    auto* system = t.gameObject().world().FindService<UISystem>();
    return system ? system->FirstRoot() : nullptr;
}

glm::vec2 ScaleAgainst(const Transform& t, const UIRoot* root) {
    glm::vec3 scale = t.LossyScale();
    if (root) scale /= root->transform().LossyScale();
    return glm::abs(glm::vec2(scale));
}

// Fractions run from the canvas's bottom-left corner with y up, so the top is 1.
glm::vec2 AnchorFraction(UIWidget::Anchor a) {
    switch (a) {
    case UIWidget::Anchor::TopLeft: return {0.0f, 1.0f};
    case UIWidget::Anchor::Top: return {0.5f, 1.0f};
    case UIWidget::Anchor::TopRight: return {1.0f, 1.0f};
    case UIWidget::Anchor::Left: return {0.0f, 0.5f};
    case UIWidget::Anchor::Right: return {1.0f, 0.5f};
    case UIWidget::Anchor::BottomLeft: return {0.0f, 0.0f};
    case UIWidget::Anchor::Bottom: return {0.5f, 0.0f};
    case UIWidget::Anchor::BottomRight: return {1.0f, 0.0f};
    case UIWidget::Anchor::Center:
    case UIWidget::Anchor::None: break;
    }
    return {0.5f, 0.5f};
}
} // namespace

// Caches the root and panel, and searches again only when the world's hierarchy version has
// changed. Root() and Panel() are called many times a frame, so go through them rather than
// reading the cached fields directly. The separate flag forces the first search even if the
// version happens to equal the initial stamp.
void UIWidget::FindAbove() const {
    const std::uint64_t version = world().HierarchyVersion();
    if (_found && _foundAt == version) return;
    _root = RootOf(transform());
    _panel = gameObject().GetComponentInParent<UIPanel>();
    _foundAt = version;
    _found = true;
}

UIRoot* UIWidget::Root() const {
    FindAbove();
    return _root;
}

UIPanel* UIWidget::Panel() const {
    FindAbove();
    return _panel;
}

glm::vec2 UIWidget::CanvasPosition() const {
    const glm::vec3 position = transform().Position();
    const UIRoot* root = Root();
    return root ? glm::vec2(root->WorldToCanvas(position)) : glm::vec2(position);
}

glm::vec2 UIWidget::CanvasPositionOf(const Transform& t) {
    const glm::vec3 world = t.Position();
    const UIRoot* root = RootOf(t);
    return root ? glm::vec2(root->WorldToCanvas(world)) : glm::vec2(world);
}

glm::vec2 UIWidget::ScaleInRoot() const { return ScaleAgainst(transform(), Root()); }

// The pivot is the fraction of the size that lies left of and below the position. At position (0,
// 0) with pivot (0.5, 0.5), a 200 x 100 widget at scale 1 starts at (-100, -50).
Rect UIWidget::CanvasRect() const {
    const glm::vec2 size = glm::vec2(width, height) * ScaleInRoot();
    const glm::vec2 lo = CanvasPosition() - pivot * size;
    return {lo.x, lo.y, size.x, size.y};
}

Rect UIWidget::ScreenRect() const {
    const Rect c = CanvasRect();
    const UIRoot* root = Root();
    if (!root) return c;
    return Rect::FromMinMax(root->CanvasToScreen(c.Min()), root->CanvasToScreen(c.Max()));
}

// Intersects the regions of every clipping panel up the chain, so a nested panel can narrow what
// an outer one shows but not widen it. No value means unclipped, which differs from an empty
// rectangle.
std::optional<Rect> UIWidget::ClipRect() const {
    std::optional<Rect> clip;
    for (const UIPanel* p = Panel(); p; p = p->ParentPanel()) {
        if (p->clipping != UIPanel::Clipping::Clip) continue;
        clip = clip ? clip->Intersect(p->ClipRect()) : p->ClipRect();
    }
    return clip;
}

// Converts the point once and tests it in canvas units, the space both the widget's rectangle and
// the clip region use.
bool UIWidget::ContainsScreenPoint(const glm::vec2& screen) const {
    const UIRoot* root = Root();
    const glm::vec2 canvas = root ? root->ScreenToCanvas(screen) : screen;
    if (!CanvasRect().Contains(canvas)) return false;
    const std::optional<Rect> clip = ClipRect();
    return !clip || clip->Contains(canvas);
}

float UIWidget::FinalAlpha() const {
    const UIPanel* panel = Panel();
    return alpha * color.a * (panel ? panel->FinalAlpha() : 1.0f);
}

void UIWidget::ApplyAnchor() {
    if (anchor == Anchor::None) return;
    UIRoot* root = Root();
    if (!root) return;
    const Rect canvas = root->CanvasRect();
    const Transform* parent = transform().Parent();
    // The offset is measured in the parent's units, so the widget's own scale does not change its
    // distance from the edge.
    const glm::vec2 offsetScale = parent ? ScaleAgainst(*parent, root) : glm::vec2(1.0f);
    // On a 1080 x 1920 canvas, TopRight with offset (-20, -30) and scale 1 gives (-540, -960) +
    // (1080, 1920) + (-20, -30) = (520, 930). The pivot lands there, not the widget's corner.
    const glm::vec2 target = canvas.Min() + AnchorFraction(anchor) * canvas.Size() + anchorOffset * offsetScale;
    const glm::vec2 now = CanvasPosition();
    // Only a real move touches the transform, so anchored widgets do not dirty it every frame.
    if (std::abs(now.x - target.x) < 1e-3f && std::abs(now.y - target.y) < 1e-3f) return;
    // Keeps the depth in canvas space, so anchoring moves the widget only within the root's plane.
    const float z = root->WorldToCanvas(transform().Position()).z;
    transform().SetPosition(root->CanvasToWorld(glm::vec3(target, z)));
}

void UIWidget::OnEnable() {
    if (auto* system = world().FindService<UISystem>()) system->Register(*this);
}

void UIWidget::OnDisable() {
    if (auto* system = world().FindService<UISystem>()) system->Unregister(*this);
}

} // namespace engine
