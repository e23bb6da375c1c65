// Renders a clip's tone description into mono samples once, so the mixer only copies and scales.
#pragma once

#include "engine/audio/AudioClip.h"

#include <vector>

namespace engine::desktop {

class ToneSynth {
public:
    // The clip's whole length at the given rate; silence where no tone sounds. Tones that overlap
    // add up; the sum is clamped to [-1, 1]. Noise is seeded by the clip, so a clip sounds the
    // same every time it is rendered.
    static std::vector<float> Render(const AudioClip& clip, int sampleRate);
};

} // namespace engine::desktop
