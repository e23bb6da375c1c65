// One widget as the render backend draws it: a sprite or a text in screen pixels, already
// sorted, tinted and clipped by the widget kit. Keeps the render model free of widget types.
#pragma once

#include "engine/render/Color.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

struct UIDrawItem {
    enum class Kind { Sprite, Label };
    enum class SpriteType { Simple, Sliced, Filled };
    enum class FillDirection { Horizontal, Vertical, Radial360 };
    enum class Alignment { Left, Center, Right };

    Kind kind = Kind::Sprite;
    // Screen pixels, origin bottom-left: lower-left corner and size.
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    // Colour with every alpha of the widget and its panels multiplied in.
    Color color = Color::White();

    // Sprites.
    std::string spriteName;
    SpriteType spriteType = SpriteType::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1.0f;
    bool invertFill = false;

    // Labels.
    std::string text;
    float fontSize = 0.0f; // pixels
    // The backend draws the text smaller, down to this, where the box cannot hold it at fontSize.
    float smallestFontSize = 0.0f;
    Alignment alignment = Alignment::Left;

    // When set, only the part inside this screen rectangle is drawn.
    bool clipped = false;
    glm::vec2 clipPosition{0.0f};
    glm::vec2 clipSize{0.0f};
};

} // namespace engine
