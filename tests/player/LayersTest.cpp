// Layer numbers by name: known names give their numbers, unknown ones -1 with a logged error.
#include "player/Layers.h"

#include "engine/core/Log.h"
#include "engine/physics/LayerNames.h"

#include <gtest/gtest.h>

namespace lanebound {
namespace {

TEST(LayersTest, KnownNamesGiveTheirNumbersUnknownOnesMinusOneWithAnError) {
    engine::LayerNames& names = engine::LayerNames::Shared();
    names.ResetToDefaults();
    names.SetName(8, "HitBounceOnly");
    names.SetName(9, "Character");
    engine::LogCapture log;
    const Layers layers;
    EXPECT_EQ(layers.Default, 0);
    EXPECT_EQ(layers.HitBounceOnly, 8);
    EXPECT_EQ(layers.Character, 9);
    EXPECT_EQ(layers.KeepOnHelmet, -1);
    EXPECT_EQ(layers._3DGUI, -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not find layer 'KeepOnHelmet'."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not find layer '3DGUI'."));
    names.ResetToDefaults();
}

} // namespace
} // namespace lanebound
