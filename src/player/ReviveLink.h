// The revive as the runner hears of it. The game's revive implements it; the runner finds it in
// the scene and subscribes.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace lanebound {

class ReviveLink : public engine::Component {
public:
    // The scene's revive, found on first use and cached (inactive objects included).
    static ReviveLink* Instance();

    // The runner has been placed; the run manager has not resumed yet.
    engine::Event<> OnRevive;
};

} // namespace lanebound
