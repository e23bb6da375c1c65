// The power-up timer bars of the in-run display: one bar per running power-up, newest on top,
// each emptying with the time its power-up has left. Bars are made as more power-ups run at once
// and kept for later; the ones not needed are switched off.
#pragma once

#include "profile/PropType.h"

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class UILabel;
class UISprite;
} // namespace engine

namespace lanebound {

struct ActiveProp;

class UIPowerupHandler : public engine::Component {
public:
    struct Slot {
        engine::GameObject* root = nullptr;
        engine::UISprite* bar = nullptr;
        engine::UILabel* label = nullptr;
        std::shared_ptr<ActiveProp> entry;
        // The time its power-up had when the bar first showed it.
        float full = 0.0f;
    };

    void Update() override;

    // The bars in use, newest power-up first.
    std::vector<const Slot*> Shown() const;
    // The bar's name and colour for a power-up kind.
    static const char* KindName(PropType type);

    // Size of one bar and the gap between two, in canvas units; bars stack downwards.
    glm::vec2 slotSize{330.0f, 70.0f};
    float spacing = 14.0f;

private:
    Slot& MakeSlot();
    void Show(Slot& slot, const std::shared_ptr<ActiveProp>& entry, int index);

    std::vector<Slot> _slots;
    // The running power-ups of this frame, newest first; kept so a frame allocates nothing.
    std::vector<std::shared_ptr<ActiveProp>> _running;
};

} // namespace lanebound
