// Base of every widget: a rectangle in canvas units placed by the object's transform (the pivot
// sits at the transform's position), with a depth, an alpha, a colour and a visible flag. An
// anchor pins the transform to a point of the screen's edges (plus an offset, in the units of
// the parent, so a scaled parent spreads its anchored children with it) every UI phase.
// A plain UIWidget draws nothing: it is a container, a layout cell or, with raycastTarget, a
// touch catcher.
#pragma once

#include "engine/render/Color.h"
#include "engine/render/UIDrawItem.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>

namespace engine {

class Transform;
class UIPanel;
class UIRoot;

class UIWidget : public Component {
public:
    enum class Anchor { None, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    float width = 100.0f;
    float height = 100.0f;
    // Which point of the rectangle sits at the transform's position: (0, 0) lower-left, (1, 1) upper-right.
    glm::vec2 pivot{0.5f, 0.5f};
    // Order within a panel: higher draws later (on top) and takes touches first.
    int depth = 0;
    float alpha = 1.0f;
    Color color = Color::White();
    bool visible = true;
    // Takes touches: buttons, scroll views and touch catchers set it.
    bool raycastTarget = false;
    Anchor anchor = Anchor::None;
    // Canvas units from the anchor point to the pivot.
    glm::vec2 anchorOffset{0.0f};

    // The canvas root above this widget (or the world's first root), or nullptr.
    UIRoot* Root() const;
    // The nearest panel above (or on) this object, or nullptr.
    UIPanel* Panel() const;
    // Position of the pivot in canvas units.
    glm::vec2 CanvasPosition() const;
    // A transform's position in canvas units of its root (world x, y without a root).
    static glm::vec2 CanvasPositionOf(const Transform& t);
    // The transform's scale against the root's (the size of one of the widget's units in canvas units).
    glm::vec2 ScaleInRoot() const;
    // The widget's rectangle in canvas units, with the transform scale applied.
    Rect CanvasRect() const;
    // The same rectangle in screen pixels.
    Rect ScreenRect() const;
    // The region touches and drawing are limited to by clipping panels, in canvas units; none
    // when no clipping panel is above.
    std::optional<Rect> ClipRect() const;
    // Whether the screen pixel lies inside the rectangle and inside every clip region.
    bool ContainsScreenPoint(const glm::vec2& screen) const;

    // Alpha times colour alpha times every panel alpha above.
    float FinalAlpha() const;
    // Visible flag set, enabled and on an active object.
    bool IsShown() const { return visible && IsActiveAndEnabled(); }
    // Sort order for drawing and touches: panel depth, then widget depth, then enabling order.
    std::uint64_t SortSerial() const { return _serial; }

    // Moves the transform to the anchor point plus offset; no-op without an anchor.
    void ApplyAnchor();

    // Widgets that draw fill the item (rectangle, colour and clip are already filled in) and
    // return true.
    virtual bool FillDrawItem(UIDrawItem& /*item*/) const { return false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    std::uint64_t _serial = 0;
    // Root() and Panel() as last looked up, and the world's hierarchy version they hold for: they
    // are asked for several times per widget per frame.
    mutable UIRoot* _root = nullptr;
    mutable UIPanel* _panel = nullptr;
    mutable std::uint64_t _foundAt = 0;
    mutable bool _found = false;
    void FindAbove() const;
};

} // namespace engine
