// Scene data fills the game controller's tuning fields by name.
#include "game/Game.h"
#include "game/GameTypes.h"

#include "engine/data/ComponentRegistry.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

namespace lanebound {
namespace {

// Answers every lookup with null. That is enough here because the test applies only plain values
// and never applies a reference field.
struct NoReferences : engine::ReferenceResolver {
    engine::GameObject* ResolveObject(const nlohmann::json&) override { return nullptr; }
    engine::Component* ResolveComponent(const nlohmann::json&, std::string_view) override { return nullptr; }
};

class GameTypesTest : public testing_support::EngineFixture {};

TEST_F(GameTypesTest, GameFieldsComeFromSceneDataAndMissingOnesKeepTheirDefaults) {
    engine::ComponentRegistry registry;
    RegisterGameTypes(registry);
    const engine::ComponentType* type = registry.Find("Game");
    ASSERT_NE(type, nullptr);
    auto game = type->create();
    NoReferences resolver;
    std::string error;
    ASSERT_TRUE(registry.FindField(*type, "distancePerMeter")->apply(*game, 10.0, resolver, error)) << error;
    // The object names distanceMin alone, so this step also shows that a partial object leaves the
    // other swipe members as they were.
    ASSERT_TRUE(registry.FindField(*type, "swipe")->apply(*game, nlohmann::json{{"distanceMin", 0.25}}, resolver, error))
        << error;
    // A string where a number belongs must make apply return false, and doubleTapDuration must
    // still read 0.3 below.
    EXPECT_FALSE(registry.FindField(*type, "swipe")->apply(*game, nlohmann::json{{"doubleTapDuration", "x"}}, resolver, error));
    // The cast is unchecked and relies on the type found as "Game" creating a Game.
    const Game& filled = static_cast<const Game&>(*game);
    EXPECT_EQ(filled.distancePerMeter, 10.0f);
    EXPECT_EQ(filled.swipe.distanceMin, 0.25f);
    EXPECT_EQ(filled.swipe.doubleTapDuration, 0.3f);
    // These fields are only looked up and checked for the reference flag; the assert stops before
    // a missing one is dereferenced.
    for (const char* reference : {"character", "track", "running", "endlessManager", "carSpawners", "developerPanel"}) {
        ASSERT_NE(registry.FindField(*type, reference), nullptr) << reference;
        EXPECT_TRUE(registry.FindField(*type, reference)->isReference) << reference;
    }
}

} // namespace
} // namespace lanebound
