// Colour tween on a widget.
#include "engine/ui/TweenColor.h"

#include "engine/ui/UIWidget.h"

namespace engine {

void TweenColor::OnUpdate(float t) {
    auto* widget = gameObject().GetComponent<UIWidget>();
    if (!widget) return;
    // Unclamped, so bouncing easings may overshoot as they do for positions.
    widget->color = Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                          from.a + (to.a - from.a) * t);
}

} // namespace engine
