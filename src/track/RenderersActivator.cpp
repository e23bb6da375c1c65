/*
 * Setup gathers the renderers and hides them; the inherited OnActivate and OnDeactivate then reach
 * the whole list through the overridden Show.
 */
#include "track/RenderersActivator.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

void RenderersActivator::Setup() {
    BaseO::Setup();
    for (engine::Renderer* r : gameObject().GetComponentsInChildren<engine::Renderer>(true)) renderers.push_back(r);
    OnDeactivate();
}

void RenderersActivator::Show(bool visible) {
    for (engine::Component* r : renderers) {
        if (r) r->SetEnabled(visible);
    }
}

} // namespace lanebound
