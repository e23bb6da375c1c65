/*
 * Provides stateless easing functions that clamp their parameter, so blends stay between their end
 * values.
 */
#include "player/pMath.h"

#include <algorithm>
#include <cmath>

namespace lanebound {

// Folds f around 0.5 into a triangle before easing: f = 0.1 becomes 0.2, which eases to 0.104, the
// same as for f = 0.9.
float pMath::Bell(float f) { return SmoothStep01(1.0f - 2.0f * std::abs(f - 0.5f)); }

float pMath::SmoothStep01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float pMath::SmoothStep(float a, float b, float t) { return a + (b - a) * SmoothStep01(t); }

float pMath::ClampedLerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

} // namespace lanebound
