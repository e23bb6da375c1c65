// A line or block of text in the widget's rectangle: font size in canvas units (scaled with the
// transform like the box), alignment, colour (the widget's). Fonts and glyph layout belong to the
// backend, which draws the text at the size asked for, made smaller where the box cannot hold it:
// down to the designed size under a text scale, and further only for labels that shrink to fit.
#pragma once

#include "engine/ui/UIWidget.h"

#include <string>

namespace engine {

class UILabel : public UIWidget {
public:
    using Alignment = UIDrawItem::Alignment;

    std::string text;
    float fontSize = 40.0f;
    Alignment alignment = Alignment::Center;
    std::string font;
    // Text that can outgrow its box (balances, scores) shrinks to fit in place of overflowing.
    bool shrinkToFit = false;

    // The designed text size in screen pixels: the font size through the canvas and the transform.
    float PixelFontSize() const;
    // The size asked for: the designed size times the text scale that holds here (the nearest
    // panel's own, else the root's), never below the designed size.
    float WantedPixelFontSize() const;
    // The smallest size the backend may draw the text at to keep it in the box.
    float SmallestPixelFontSize() const;
    float TextScale() const;

    bool FillDrawItem(UIDrawItem& item) const override;
};

} // namespace engine
