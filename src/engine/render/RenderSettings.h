// Scene-wide render settings: fog and ambient light. One set for the running game, reset when an
// engine starts; written by the world-appearance code, read by render backends.
#pragma once

#include "engine/render/Color.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    bool fog = false;
    Color fogColor = Color::Grey();
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    // Exponential modes only.
    float fogDensity = 0.01f;
    Color ambientLight = Color(0.2f, 0.2f, 0.2f, 1.0f);

    // The settings in force.
    static RenderSettings& Current();
    // Back to the defaults above (engine start).
    static void Reset() { Current() = RenderSettings{}; }
};

} // namespace engine
