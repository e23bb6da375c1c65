// A group of widgets drawn together: its depth orders whole groups (a popup's panels are raised
// above the screen's), its alpha fades every widget below it, and with clipping on, widgets
// below it show (and take touches) only inside its clip region.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace engine {

class UIPanel : public Component {
public:
    enum class Clipping { None, Clip };

    int depth = 0;
    float alpha = 1.0f;
    Clipping clipping = Clipping::None;
    // Clip region around the panel's position, in canvas units: centre offset and size.
    glm::vec2 clipCenter{0.0f};
    glm::vec2 clipSize{1080.0f, 1920.0f};
    // The text scale for the labels below, in place of the root's (a screen scaled whole keeps
    // its text at 1); 0 takes the root's.
    float textScale = 0.0f;

    // Alpha of this panel times that of every panel above it.
    float FinalAlpha() const;
    // This panel's clip region in canvas units (meaningful when clipping is on).
    Rect ClipRect() const;
    // The panel that holds this one, or nullptr.
    UIPanel* ParentPanel() const;
};

} // namespace engine
