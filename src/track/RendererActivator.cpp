/*
 * Setup finds the renderer and hides it at once, so it stays unseen until OnActivate.
 */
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

} // namespace lanebound
