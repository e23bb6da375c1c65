// The engine service that advances every enabled Animation player once per frame, in the
// Animation phase, by the frame's game delta time (nothing moves while the time scale is 0).
#pragma once

#include "engine/app/FramePhase.h"
#include "engine/scene/World.h"

#include <vector>

namespace engine {

class Animation;
class Engine;

class AnimationSystem : public WorldService, public FrameListener {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;

    // Players register while enabled; Animation does this itself in OnEnable / OnDisable.
    void Register(Animation& animation);
    void Unregister(Animation& animation);
    int PlayerCount() const { return static_cast<int>(_players.size()); }

    void OnFramePhase(FramePhase phase) override;

private:
    Engine& _engine;
    std::vector<Animation*> _players;
};

} // namespace engine
