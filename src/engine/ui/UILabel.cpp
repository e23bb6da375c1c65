// The label's draw item.
#include "engine/ui/UILabel.h"

#include "engine/ui/UIRoot.h"

namespace engine {

bool UILabel::FillDrawItem(UIDrawItem& item) const {
    item.kind = UIDrawItem::Kind::Label;
    item.text = text;
    const UIRoot* root = Root();
    item.fontSize = fontSize * (root ? root->PixelScale() : 1.0f);
    item.alignment = alignment;
    return !text.empty();
}

} // namespace engine
