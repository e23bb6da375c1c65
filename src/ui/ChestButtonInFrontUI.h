// The main menu's chest shortcut: while the silver chest unlocks it counts the time down
// ("hh:mm:ss"); once the unlocked chest waits to be opened it shows the opened look; while the
// copper chest waits it shows the normal look, with the badge when a silver chest is held;
// otherwise the opened look with the free tag. Redrawn when shown, when a chest is opened and
// when the unlock ends.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <chrono>

namespace engine {
class GameObject;
class UILabel;
} // namespace engine

namespace lanebound {

class ChestButtonInFrontUI : public engine::Component {
public:
    static constexpr const char* COUNT_FORMAT = "{0:00}:{1:00}:{2:00}";

    engine::GameObject* normal = nullptr;
    engine::GameObject* counting = nullptr;
    engine::GameObject* opened = nullptr;
    engine::GameObject* free = nullptr;
    engine::UILabel* coutingLbl = nullptr;
    engine::GameObject* notify = nullptr;

    // Chooses the look from the chest timers.
    void Show();
    bool IsCounting() const { return isCounting; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::chrono::seconds ts{0};
    bool isCounting = false;
    engine::EventHandle _chestHandle = 0;
};

} // namespace lanebound
