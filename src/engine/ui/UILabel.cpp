// The label's draw item.
#include "engine/ui/UILabel.h"

#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

#include <algorithm>

namespace engine {

float UILabel::PixelFontSize() const {
    const UIRoot* root = Root();
    return fontSize * ScaleInRoot().y * (root ? root->PixelScale() : 1.0f);
}

float UILabel::TextScale() const {
    // The nearest panel with a positive scale wins; scales of nested panels are not multiplied.
    for (const UIPanel* p = Panel(); p; p = p->ParentPanel()) {
        if (p->textScale > 0.0f) return p->textScale;
    }
    const UIRoot* root = Root();
    return root ? root->textScale : 1.0f;
}

// A designed size of 20 pixels under text scale 1.5 asks for 30 and may shrink back to 20; under
// 0.8 it still asks for 20.
float UILabel::WantedPixelFontSize() const { return PixelFontSize() * std::max(1.0f, TextScale()); }

float UILabel::SmallestPixelFontSize() const { return shrinkToFit ? 0.0f : PixelFontSize(); }

bool UILabel::FillDrawItem(UIDrawItem& item) const {
    item.kind = UIDrawItem::Kind::Label;
    item.text = text;
    item.fontSize = WantedPixelFontSize();
    item.smallestFontSize = SmallestPixelFontSize();
    item.alignment = alignment;
    // False for an empty text, though the item has been filled in by then.
    return !text.empty();
}

} // namespace engine
