// The sprite's fill and draw item.
#include "engine/ui/UISprite.h"

#include <algorithm>

namespace engine {

void UISprite::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

// Returns false for a filled sprite with nothing to show, and the draw list then leaves the item
// out.
bool UISprite::FillDrawItem(UIDrawItem& item) const {
    item.kind = UIDrawItem::Kind::Sprite;
    item.spriteName = spriteName;
    item.spriteType = type;
    item.fillDirection = fillDirection;
    // Other types draw whole, whatever fill amount is stored.
    item.fillAmount = type == Type::Filled ? _fillAmount : 1.0f;
    item.invertFill = invertFill;
    return !(type == Type::Filled && _fillAmount <= 0.0f);
}

} // namespace engine
