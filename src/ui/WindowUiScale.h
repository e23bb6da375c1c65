// Sits on the widget root and keeps its canvas and text scale to the window and the player's HUD
// and text scale: at launch, whenever the window changes size and as soon as the setting changes.
// The window's size class is logged once a process (the loading scene and the game scene each
// have a root), and again whenever it changes.
#pragma once

#include "ui/UiScales.h"

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <optional>

namespace lanebound {

class WindowUiScale : public engine::Component {
public:
    // The scales for the window the world draws to, with the stored setting.
    static UiScales Current(const engine::World& world);

    // The next root logs the size class again (a test's fresh launch).
    static void ForgetLoggedClass() { _logged.reset(); }

    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
    inline static std::optional<UiScales::SizeClass> _logged;
};

} // namespace lanebound
