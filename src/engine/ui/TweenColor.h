// Blends the colour of the widget on the object from `from` to `to`.
#pragma once

#include "engine/render/Color.h"
#include "engine/ui/UITweener.h"

namespace engine {

class TweenColor : public UITweener {
public:
    Color from = Color::White();
    Color to = Color::White();

protected:
    void OnUpdate(float t) override;
};

} // namespace engine
