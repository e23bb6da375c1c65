// Alpha tween on a widget or panel.
#include "engine/ui/TweenAlpha.h"

#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void TweenAlpha::OnUpdate(float t) {
    const float value = from + (to - from) * t;
    if (auto* widget = gameObject().GetComponent<UIWidget>()) {
        widget->alpha = value;
    } else if (auto* panel = gameObject().GetComponent<UIPanel>()) {
        panel->alpha = value;
    }
}

} // namespace engine
