// Advances the registered animation players in the Animation phase.
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/app/Engine.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

AnimationSystem::AnimationSystem(Engine& engine) : _engine(engine) {
    _engine.AddFrameListener(FramePhase::Animation, this);
}

AnimationSystem::~AnimationSystem() { _engine.RemoveFrameListener(this); }

void AnimationSystem::Register(Animation& animation) {
    if (std::find(_players.begin(), _players.end(), &animation) == _players.end()) _players.push_back(&animation);
}

void AnimationSystem::Unregister(Animation& animation) { std::erase(_players, &animation); }

void AnimationSystem::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Animation) return;
    const float dt = Time::DeltaTime();
    if (dt <= 0.0f) return;
    // Copy: clip events run game code that may enable, disable or create players. Objects
    // destroyed meanwhile stay allocated until the end of the frame, so the pointers hold.
    const std::vector<Animation*> players = _players;
    for (Animation* animation : players) {
        if (std::find(_players.begin(), _players.end(), animation) == _players.end()) continue;
        if (animation->IsActiveAndEnabled()) animation->Advance(dt);
    }
}

} // namespace engine
