/*
 * Works out the UI scales from the window size and the HUD text setting and writes them to the
 * UIRoot on the same object. As LateUpdate repeats this every frame, a scale that other code sets
 * on that root lasts only until the next pass.
 */
#include "ui/WindowUiScale.h"

#include "profile/Settings.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIRoot.h"

#include <cstdio>

namespace lanebound {

UiScales WindowUiScale::Current(const engine::World& world) {
    const glm::vec2 size = engine::Screen::SizeIn(world);
    return UiScales::For(static_cast<int>(size.x), static_cast<int>(size.y), Settings::HudTextScale());
}

void WindowUiScale::Awake() { Apply(); }

// Every frame: the comparison is cheap, and the setting applies on the frame it changes.
void WindowUiScale::LateUpdate() { Apply(); }

void WindowUiScale::Apply() {
    const UiScales scales = Current(world());
    // An empty optional differs from every size class, so the first pass always logs.
    if (_logged != scales.sizeClass) {
        const glm::vec2 size = engine::Screen::SizeIn(world());
        char line[160];
        std::snprintf(line, sizeof line, "The window is %d x %d: the %s size class, base UI scale %.2f.", static_cast<int>(size.x),
                      static_cast<int>(size.y), UiScales::Name(scales.sizeClass), scales.base);
        engine::Log::Info(line);
        _logged = scales.sizeClass;
    }
    // On an object without a UIRoot the size class is still logged, but nothing is scaled.
    if (engine::UIRoot* root = gameObject().GetComponent<engine::UIRoot>()) {
        root->scale = scales.canvas;
        root->textScale = scales.text;
    }
}

} // namespace lanebound
