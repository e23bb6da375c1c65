#include "track/RendererActivator.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

void RendererActivator::Setup() {
    BaseO::Setup();
    render = gameObject().GetComponent<engine::Renderer>();
    OnDeactivate();
}

void RendererActivator::Show(bool visible) {
    if (render) render->SetEnabled(visible);
}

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
