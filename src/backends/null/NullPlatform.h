// The headless platform: a fixed clock, no window, events only from what tests inject.
#pragma once

#include "engine/app/Platform.h"

namespace engine {

class NullPlatform : public Platform {
public:
    explicit NullPlatform(float fixedDelta = 1.0f / 60.0f) : _delta(fixedDelta) {}

    float NextFrameDelta() override { return _delta; }
    void PollEvents(World&) override {}
    bool QuitRequested() const override { return _quit; }
    bool Headless() const override { return true; }

    void SetFrameDelta(float delta) { _delta = delta; }
    void RequestQuit() { _quit = true; }

private:
    float _delta;
    bool _quit = false;
};

} // namespace engine
