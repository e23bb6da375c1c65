// A picture from the sprite atlas by name: simple (stretched), sliced (fixed borders) or filled
// (only the fillAmount part shown, along the fill direction; cool-down rings, progress bars).
#pragma once

#include "engine/ui/UIWidget.h"

#include <string>

namespace engine {

class UISprite : public UIWidget {
public:
    using Type = UIDrawItem::SpriteType;
    using FillDirection = UIDrawItem::FillDirection;

    std::string spriteName;
    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    bool invertFill = false;

    float FillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

    bool FillDrawItem(UIDrawItem& item) const override;

private:
    float _fillAmount = 1.0f;
};

} // namespace engine
