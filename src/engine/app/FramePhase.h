// The phases of one frame, in the order Engine::Frame runs them. Services that need per-frame
// work (physics, animation, audio, ...) register for a phase instead of being called ad hoc;
// within a phase they run in the order they registered, which for services is install order.
#pragma once

namespace engine {

enum class FramePhase {
    Input,      // platform events, touches and keys for this frame; network completions
    Update,     // components' Start and Update
    Routines,   // components' routines
    Physics,    // controllers settle, trigger enter / stay / exit
    LateUpdate, // components' LateUpdate
    Animation,  // animation players advance, clip events fire
    Audio,      // audio sources mix state
    UI,         // tweens and widget state
    Render,     // the render backend draws the frame
    EndOfFrame, // queued destruction
};

class FrameListener {
public:
    virtual ~FrameListener() = default;
    virtual void OnFramePhase(FramePhase phase) = 0;
};

} // namespace engine
