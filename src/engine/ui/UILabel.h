// A line or block of text in the widget's rectangle: font size in canvas units, alignment,
// colour (the widget's). Fonts and glyph layout belong to the backend.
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

    bool FillDrawItem(UIDrawItem& item) const override;
};

} // namespace engine
