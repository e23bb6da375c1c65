// Fades the alpha of the widget on the object, or of its panel when it has no widget.
#pragma once

#include "engine/ui/UITweener.h"

namespace engine {

class TweenAlpha : public UITweener {
public:
    float from = 1.0f;
    float to = 1.0f;

protected:
    void OnUpdate(float t) override;
};

} // namespace engine
