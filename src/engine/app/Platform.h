// What the engine needs from the host: a clock, events, and a place to show frames.
// The null platform (headless, tests) advances a fixed step; the desktop one wraps SDL.
#pragma once

namespace engine {

class World;

class Platform {
public:
    virtual ~Platform() = default;
    // Real seconds the frame that is starting lasts (headless: the fixed step).
    virtual float NextFrameDelta() = 0;
    // Delivers this frame's events (touches, keys, focus, quit) into the world's services.
    virtual void PollEvents(World& world) = 0;
    // Shows the drawn frame (and waits for the frame cap where there is one).
    virtual void Present() {}
    virtual bool QuitRequested() const = 0;
    virtual bool Headless() const = 0;
};

} // namespace engine
