// The race display's parts reflowed for every window shape and HUD scale: each on screen and clear
// of the others, the template's own places at the designed scale.
#include "ui/RaceLayout.h"

#include "support/RoomsApart.h"

#include <gtest/gtest.h>

namespace lanebound {
namespace {

TEST(RaceLayoutTest, EveryPartStaysOnScreenAndClearOfTheOthersAtEveryShapeAndScale) {
    // The canvas a window shows (1080 x 1920 fitted in): 9:16, 9:21, 3:4 and a landscape 16:9.
    const glm::vec2 shapes[] = {{1080.0f, 1920.0f}, {1080.0f, 2520.0f}, {1440.0f, 1920.0f}, {3413.0f, 1920.0f}};
    for (const glm::vec2 canvas : shapes) {
        for (const float scale : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f}) {
            const glm::vec2 units = canvas / scale;
            SCOPED_TRACE(testing::Message() << canvas.x << " x " << canvas.y << " at " << scale);
            const RaceLayout::Arrangement a = RaceLayout::Arrange(units);
            ASSERT_EQ(a.rooms.size(), 5u);
            testing_support::ExpectRoomsApart(a.rooms, units);
            EXPECT_LE(a.countdownWidth, units.x - 2.0f * RaceLayout::MARGIN);
            // The clock has most of its width (beside the pause button or under it); the place row
            // and the energy keep most of their size.
            EXPECT_GE(a.clockWidth, 0.7f * 520.0f);
            EXPECT_GE(a.placeScale, 0.9f);
            EXPECT_GE(a.energyScale, 0.9f);
        }
    }
    // At the designed scale on the designed canvas the template's own places hold.
    const RaceLayout::Arrangement designed = RaceLayout::Arrange({1080.0f, 1920.0f});
    EXPECT_TRUE(designed.clockBeside);
    EXPECT_FLOAT_EQ(designed.clockWidth, 520.0f);
    EXPECT_FLOAT_EQ(designed.placeDrop, 0.0f);
    EXPECT_FLOAT_EQ(designed.placeScale, 1.0f);
    EXPECT_EQ(designed.barOffset, glm::vec2(70.0f, 0.0f));
    EXPECT_FLOAT_EQ(designed.barScale, 1.0f);
    EXPECT_FLOAT_EQ(designed.energyScale, 1.0f);
}

} // namespace
} // namespace lanebound
