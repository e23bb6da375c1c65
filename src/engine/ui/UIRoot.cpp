// Canvas fitting and the conversions between screen pixels, canvas units and the world.
#include "engine/ui/UIRoot.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {

glm::vec2 UIRoot::ScreenSize() const { return Screen::SizeIn(world()); }

// Takes pixels per unit on each axis and lets the scaling mode choose. With the default 1080 x
// 1920 on a 1080 x 2400 screen, byWidth is 1 and byHeight 1.25: Fit and FixedWidth give 1,
// FixedHeight gives 1.25. Every other size and conversion here divides or multiplies by this
// result.
float UIRoot::PixelScale() const {
    const glm::vec2 screen = ScreenSize();
    // The floor of 1 keeps a manual size of zero or less from dividing by zero or turning the
    // scale negative.
    const float byWidth = screen.x / static_cast<float>(std::max(1, manualWidth));
    const float byHeight = screen.y / static_cast<float>(std::max(1, manualHeight));
    // A scale of nothing would make the canvas endless.
    const float canvasScale = std::max(MIN_SCALE, scale);
    switch (scaling) {
    case Scaling::FixedHeight: return byHeight * canvasScale;
    case Scaling::FixedWidth: return byWidth * canvasScale;
    case Scaling::Fit: break;
    }
    return std::min(byWidth, byHeight) * canvasScale;
}

// On that 1080 x 2400 screen, Fit shows 1080 x 2400 units at canvas scale 1 and 540 x 1200 at
// scale 2.
float UIRoot::ActiveWidth() const { return ScreenSize().x / PixelScale(); }
float UIRoot::ActiveHeight() const { return ScreenSize().y / PixelScale(); }

Rect UIRoot::CanvasRect() const {
    const float w = ActiveWidth(), h = ActiveHeight();
    return {-w * 0.5f, -h * 0.5f, w, h};
}

// Shifts by half the screen before dividing, because pixels count from a corner and canvas units
// from the centre. CanvasToScreen undoes the steps in reverse order.
glm::vec2 UIRoot::ScreenToCanvas(const glm::vec2& screen) const { return (screen - ScreenSize() * 0.5f) / PixelScale(); }
glm::vec2 UIRoot::CanvasToScreen(const glm::vec2& canvas) const { return canvas * PixelScale() + ScreenSize() * 0.5f; }

glm::vec3 UIRoot::WorldToCanvas(const glm::vec3& world) const { return transform().InverseTransformPoint(world); }
glm::vec3 UIRoot::CanvasToWorld(const glm::vec3& canvas) const { return transform().TransformPoint(canvas); }

void UIRoot::OnEnable() {
    if (auto* system = world().FindService<UISystem>()) system->Register(*this);
}

void UIRoot::OnDisable() {
    if (auto* system = world().FindService<UISystem>()) system->Unregister(*this);
}

} // namespace engine
