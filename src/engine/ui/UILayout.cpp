// The children a layout arranges.
#include "engine/ui/UILayout.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

std::vector<Transform*> UILayout::TakeChildren() {
    // Cleared first, so a direct Reposition call also satisfies a pending request and LateUpdate
    // does not repeat it.
    repositionNow = false;
    std::vector<Transform*> out;
    for (Transform* child : transform().Children()) {
        if (hideInactive && !child->gameObject().ActiveSelf()) continue;
        out.push_back(child);
    }
    if (sorted) {
        // Stable, so children with equal names keep their hierarchy order.
        std::stable_sort(out.begin(), out.end(), [](const Transform* a, const Transform* b) {
            return a->gameObject().Name() < b->gameObject().Name();
        });
    }
    return out;
}

} // namespace engine
