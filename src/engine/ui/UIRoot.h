// The screen-space canvas widgets live in: a virtual portrait canvas (1080 x 1920 by default)
// fitted into the screen. Canvas units have their origin at the root's position (the screen
// centre), y up; the canvas grows past the manual size along the screen's longer side.
// The canvas scale draws every widget, text and anchor offset larger (the visible canvas shrinks
// by as much in canvas units, so anchored widgets keep to the screen's edges); the text scale
// asks every label for larger text, as far as its box holds it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace engine {

class UIRoot : public Component {
public:
    enum class Scaling {
        Fit,         // the whole manual size is visible; the spare direction grows
        FixedHeight, // manualHeight always spans the screen height
        FixedWidth,  // manualWidth always spans the screen width
    };

    static constexpr float MIN_SCALE = 0.1f;

    int manualWidth = 1080;
    int manualHeight = 1920;
    Scaling scaling = Scaling::Fit;
    // The canvas scale and the text scale (above); panels may set their own text scale.
    float scale = 1.0f;
    float textScale = 1.0f;

    // Screen pixels per canvas unit, the canvas scale included.
    float PixelScale() const;
    // The canvas size the screen shows, in canvas units.
    float ActiveWidth() const;
    float ActiveHeight() const;
    // The visible canvas as a rectangle around the origin.
    Rect CanvasRect() const;

    // Screen pixels (origin bottom-left) to canvas units and back.
    glm::vec2 ScreenToCanvas(const glm::vec2& screen) const;
    glm::vec2 CanvasToScreen(const glm::vec2& canvas) const;
    // A world point of the widget hierarchy in canvas units, and back (z kept).
    glm::vec3 WorldToCanvas(const glm::vec3& world) const;
    glm::vec3 CanvasToWorld(const glm::vec3& canvas) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 ScreenSize() const;
};

} // namespace engine
