// The "auto" render scale: steps down while frames are too slow for 60 a second, no lower than
// half, and back up only when the larger image is expected to fit.
#include "backends/sdl_gl/AutoRenderScale.h"

#include <gtest/gtest.h>

namespace {

using engine::desktop::AutoRenderScale;

float Feed(AutoRenderScale& scale, float seconds, int windows) {
    for (int i = 0; i < windows * AutoRenderScale::WINDOW_FRAMES; ++i) scale.AddFrame(seconds);
    return scale.Scale();
}

TEST(AutoRenderScaleTest, FollowsTheFrameTimeWithinItsRange) {
    const struct {
        const char* what;
        float seconds;
        int windows;
        float atLeast, atMost;
    } cases[] = {
        {"fast frames keep full scale", 0.005f, 10, 1.0f, 1.0f},
        {"frames at the budget keep it", 0.0165f, 10, 1.0f, 1.0f},
        {"twice the budget halves the pixels in one window", 0.033f, 1, 0.6f, 0.7f},
        {"hopelessly slow frames stop at half scale", 0.2f, 5, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        AutoRenderScale scale;
        EXPECT_GE(Feed(scale, c.seconds, c.windows), c.atLeast - 1e-4f) << c.what;
        EXPECT_LE(scale.Scale(), c.atMost + 1e-4f) << c.what;
    }
}

TEST(AutoRenderScaleTest, DecidesPerWindowAndClimbsBackWhenThereIsRoom) {
    AutoRenderScale scale;
    for (int i = 0; i < AutoRenderScale::WINDOW_FRAMES - 1; ++i) scale.AddFrame(0.05f);
    EXPECT_EQ(scale.Scale(), 1.0f) << "nothing changes before a window is full";
    scale.AddFrame(0.05f);
    const float lowered = scale.Scale();
    EXPECT_LT(lowered, 1.0f);
    // Frames that would just fit at the next step up stay where they are...
    Feed(scale, 0.0155f, 3);
    EXPECT_EQ(scale.Scale(), lowered);
    // ...and frames with plenty of room climb step by step back to full scale, never past it.
    Feed(scale, 0.004f, 40);
    EXPECT_EQ(scale.Scale(), 1.0f);
    scale.AddFrame(-1.0f);
    EXPECT_EQ(scale.Scale(), 1.0f) << "a clock running backwards is ignored";
}

} // namespace
