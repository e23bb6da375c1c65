// Small easing helpers shared by the runner's movement: the bell that shapes the lane-change lean
// and the cubic ease used by scripted moves and camera blends.
#pragma once

namespace lanebound {

class pMath {
public:
    // 0 at f = 0 and f = 1, 1 at f = 0.5, eased by 3t² − 2t³ on each side; f outside [0, 1] gives 0.
    static float Bell(float f);
    // 3t² − 2t³ with t clamped to [0, 1].
    static float SmoothStep01(float t);
    // a + (b − a)·SmoothStep01(t).
    static float SmoothStep(float a, float b, float t);
    // a + (b − a)·t with t clamped to [0, 1].
    static float ClampedLerp(float a, float b, float t);
};

} // namespace lanebound
