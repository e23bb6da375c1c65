// Panel alpha and clip regions.
#include "engine/ui/UIPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace engine {

UIPanel* UIPanel::ParentPanel() const {
    Transform* parent = transform().Parent();
    // The search starts at the parent object, so a panel never finds itself and the walk in
    // FinalAlpha ends.
    return parent ? parent->gameObject().GetComponentInParent<UIPanel>() : nullptr;
}

float UIPanel::FinalAlpha() const {
    float a = alpha;
    for (const UIPanel* p = ParentPanel(); p; p = p->ParentPanel()) a *= p->alpha;
    return a;
}

Rect UIPanel::ClipRect() const {
    const glm::vec2 centre = UIWidget::CanvasPositionOf(transform()) + clipCenter;
    // Converts centre to lower-left corner: a 1080 by 1920 region centred on (0, 0) starts at
    // (-540, -960).
    return {centre.x - clipSize.x * 0.5f, centre.y - clipSize.y * 0.5f, clipSize.x, clipSize.y};
}

} // namespace engine
