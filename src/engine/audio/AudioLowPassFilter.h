// A low-pass filter on the object's audio sources (the muffled menu music). Heard while the
// component is enabled and the source does not bypass effects.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class AudioLowPassFilter : public Component {
public:
    // Hz; frequencies above it are damped.
    float cutoffFrequency = 1200.0f;
    float lowpassResonanceQ = 1.0f;
};

} // namespace engine
