/*
 * Passes the renderers below this object to the theme once, in Start, because the theme makes its
 * material copies in its own Awake.
 */
#include "track/InitMaterials.h"

#include "track/OnlyOneTheme.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace lanebound {

void InitMaterials::Start() {
    OnlyOneTheme* theme = world().FindObjectOfType<OnlyOneTheme>(true);
    if (!theme) {
        engine::Log::Error("Could not find ThemeAssets instance.");
        return;
    }
    theme->NotifyInitMaterials(gameObject().GetComponentsInChildren<engine::Renderer>(true));
}

} // namespace lanebound
