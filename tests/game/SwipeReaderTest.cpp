// The touch recogniser on its own, touch by touch: which phases give a swipe, a tap or nothing,
// and when a tap is the second of a double tap. Without a camera drags are measured in pixels.
#include "game/SwipeReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lanebound {
namespace {

using Phase = engine::TouchPhase;

struct Step {
    Phase phase;
    glm::vec2 position;
};

// One frame's result as text: "Up", "tap" or "-".
std::string Describe(const SwipeReader::Gesture& g) {
    static const char* names[] = {"Up", "Down", "Left", "Right"};
    if (g.swipe != SwipeDir::None) return g.tap ? "both?" : names[static_cast<int>(g.swipe)];
    return g.tap ? "tap" : "-";
}

struct TouchCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;
};

TEST(SwipeReaderTest, TouchPhasesGiveOneSwipeOrOneTapPerTouch) {
    const glm::vec2 o{100.0f, 100.0f};
    const TouchCase cases[] = {
        {"short drag that lifts is a tap",
         {{Phase::Began, o}, {Phase::Moved, o + glm::vec2(4, 0)}, {Phase::Ended, o + glm::vec2(6, 0)}},
         {"-", "-", "tap"}},
        {"recognised while moving, then nothing for the rest of the touch",
         {{Phase::Began, o},
          {Phase::Moved, o + glm::vec2(0, 12)},
          {Phase::Moved, o + glm::vec2(30, 12)},
          {Phase::Ended, o + glm::vec2(30, 12)}},
         {"-", "Up", "-", "-"}},
        {"a fast flick recognised as it lifts is no tap",
         {{Phase::Began, o}, {Phase::Ended, o + glm::vec2(-40, 0)}},
         {"-", "Left"}},
        {"exactly the minimum distance is a swipe",
         {{Phase::Began, o}, {Phase::Moved, o + glm::vec2(0, -10)}},
         {"-", "Down"}},
        {"a cancelled short touch is neither",
         {{Phase::Began, o}, {Phase::Canceled, o + glm::vec2(2, 0)}},
         {"-", "-"}},
        {"a cancelled long touch still swipes",
         {{Phase::Began, o}, {Phase::Canceled, o + glm::vec2(25, 0)}},
         {"-", "Right"}},
        {"a touch first seen moving is not tracked",
         {{Phase::Moved, o}, {Phase::Moved, o + glm::vec2(50, 0)}, {Phase::Ended, o}},
         {"-", "-", "-"}},
        {"holding still gives nothing until it moves far enough",
         {{Phase::Began, o},
          {Phase::Stationary, o + glm::vec2(50, 0)},
          {Phase::Moved, o + glm::vec2(9, 0)},
          {Phase::Moved, o + glm::vec2(11, 0)}},
         {"-", "-", "-", "Right"}},
        {"a new touch starts over from where it began",
         {{Phase::Began, o}, {Phase::Began, o + glm::vec2(0, 50)}, {Phase::Ended, o + glm::vec2(0, 55)}},
         {"-", "-", "tap"}},
    };
    const SwipeInfo settings{10.0f, 0.3f};
    for (const TouchCase& c : cases) {
        SwipeReader reader(settings);
        std::vector<std::string> seen;
        float now = 1.0f;
        for (const Step& step : c.steps) {
            engine::Touch touch;
            touch.fingerId = 0;
            touch.phase = step.phase;
            touch.position = step.position;
            seen.push_back(Describe(reader.Read(touch, now)));
            now += 1.0f / 60.0f;
        }
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

TEST(SwipeReaderTest, ATapIsDoubleOnlyStrictlyWithinTheWindowOfThePreviousTap) {
    const SwipeInfo settings{10.0f, 0.25f};
    SwipeReader reader(settings);
    // The first tap of a game counts against a tap at 0.5 s.
    EXPECT_TRUE(reader.RecordTap(0.625f));
    EXPECT_FALSE(reader.RecordTap(0.875f)); // exactly the window: not a double
    EXPECT_TRUE(reader.RecordTap(1.0f));
    // Every tap restarts the window, a double one too.
    EXPECT_TRUE(reader.RecordTap(1.125f));
    EXPECT_FALSE(reader.RecordTap(2.0f));
}

} // namespace
} // namespace lanebound
