// The shipped game scene, started through the loading scene: every component the game code finds
// by its scene-wide look-up or by name is there, so no subsystem quietly does nothing in the game
// a player starts. Add a line here when a subsystem adds a look-up (the flypack, spring-jump and
// helmet states join the scene, and this list, as they are built).
#include "LaunchFixture.h"

#include "game/EndlessManager.h"
#include "game/Game.h"
#include "game/GameStats.h"
#include "game/RaceManager.h"
#include "game/Revive.h"
#include "game/Running.h"
#include "platform/ZorvelSdkListener.h"
#include "player/CameraCulling.h"
#include "player/Character.h"
#include "player/CharacterCamera.h"
#include "player/CharacterModel.h"
#include "player/SpeedManager.h"
#include "powerups/Helmet.h"
#include "presentation/SoundManager.h"
#include "presentation/WorldGround.h"
#include "track/CarSpawner.h"
#include "track/OnlyOneTheme.h"
#include "track/PoolManager.h"
#include "track/Track.h"
#include "track/TrafficCar.h"
#include "track/TrafficLight.h"
#include "track/TrafficSystem.h"
#include "track/pickups/LineManager.h"
#include "ui/FreeRewardManager.h"
#include "ui/UIConfiguration.h"

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>

namespace lanebound {
namespace {

// Drives the real game up to its main menu and inspects the live world there, so gaps in the
// shipped data show up as failures. One test resolves a table of look-ups, one walks the helmet
// catalogue against the model resources, one lets the menu traffic run for a while, and one starts
// a run after spoiling a global shader colour. Each test calls Launch and then UntilMenu before
// touching a singleton, because the components arrive with the loaded scenes. InScene serves the
// table where a type's presence is asked of the world directly.
class ShippedSceneTest : public LaunchFixture {
protected:
    // True when the scene itself holds one, not one made on demand by the look-up.
    template <typename T>
    bool InScene() {
        return world().FindObjectOfType<T>(true) != nullptr;
    }
};

TEST_F(ShippedSceneTest, EverySceneLookUpOfTheGameResolves) {
    Launch();
    UntilMenu();
    // The entries are callables so that building the table resolves nothing; each look-up happens
    // in the loop below, after the menu is up. Chained entries test each pointer before following
    // it, so an absent main camera yields false and a named failure instead of a null dereference.
    const std::pair<const char*, std::function<bool()>> lookUps[] = {
        {"Game", [] { return Game::Instance() != nullptr; }},
        {"GameStats", [] { return GameStats::Instance() != nullptr; }},
        {"Running", [] { return Running::Instance() != nullptr; }},
        {"EndlessManager", [] { return EndlessManager::Instance() != nullptr; }},
        {"RaceManager", [] { return RaceManager::Instance() != nullptr; }},
        {"Revive", [] { return Revive::Instance() != nullptr; }},
        {"Character", [] { return Character::Instance() != nullptr; }},
        {"CharacterCamera", [] { return CharacterCamera::Instance() != nullptr; }},
        {"SpeedManager", [] { return SpeedManager::Instance() != nullptr; }},
        {"Track", [] { return Track::Instance() != nullptr; }},
        {"PoolManager", [] { return PoolManager::Instance() != nullptr; }},
        {"LineManager", [] { return LineManager::Instance() != nullptr; }},
        {"CharacterModel", [] { return CharacterModel::Instance() != nullptr; }},
        {"SoundManager", [] { return SoundManager::Instance() != nullptr; }},
        {"UIScreenController", [] { return UIScreenController::Instance() != nullptr; }},
        {"UIConfiguration", [] { return UIConfiguration::Instance() != nullptr; }},
        {"FreeRewardManager", [] { return FreeRewardManager::Instance() != nullptr; }},
        {"ZorvelSdkListener", [] { return ZorvelSdkListener::Instance() != nullptr; }},
        {"TrafficSystem (in the scene)", [this] { return InScene<TrafficSystem>(); }},
        {"OnlyOneTheme (tunnel and stair light fades)", [this] { return InScene<OnlyOneTheme>(); }},
        {"WorldGround", [this] { return InScene<WorldGround>(); }},
        {"CameraCulling on the main camera (the white flash)",
         [] { return engine::Camera::Main() && engine::Camera::Main()->gameObject().GetComponent<CameraCulling>(); }},
        {"the tutorial's \"Arrow\" under the main camera",
         [] { return engine::Camera::Main() && engine::Camera::Main()->transform().Find("Arrow"); }},
        {"traffic lights of the menu road", [this] { return !world().FindObjectsOfType<TrafficLight>(true).empty(); }},
        {"the Helmet with the runner's helmet bone",
         [] { return Helmet::Instance() && Helmet::Instance()->helmetRoot && Character::Instance() &&
                     Helmet::Instance()->helmetRoot->transform().IsChildOf(Character::Instance()->transform()); }},
    };
    // EXPECT keeps the loop going after a failure, so one run names every entry that did not
    // resolve.
    for (const auto& [name, resolves] : lookUps) EXPECT_TRUE(resolves()) << name << " is missing from the shipped scene";
}

TEST_F(ShippedSceneTest, EveryHelmetKindHasAModelToWear) {
    Launch();
    UntilMenu();
    const Helmet* helmet = Helmet::Instance();
    ASSERT_NE(helmet, nullptr);
    // With an empty catalogue the loop below would check nothing and still pass.
    ASSERT_FALSE(Helmets::helmOrder.empty());
    for (const Helmets::HelmType type : Helmets::helmOrder) {
        // GetHelmet takes no kind as an argument, so the selection has to be made in the profile
        // before the component is asked for its model.
        GameDataInfo::Instance().SetCurrentHelmet(type);
        const std::string model = helmet->GetHelmet();
        // The empty name is ruled out first, so a bare "Models/" path is not tried as a resource.
        EXPECT_TRUE(!model.empty() && engine::Resources::LoadText("Models/" + model)) << model;
    }
    ASSERT_NE(helmet->GetCustomSet(Helmets::HelmType::titan), nullptr);
    EXPECT_EQ(helmet->GetCustomSet(Helmets::HelmType::titan)->ability, HelmAbility::Magent);
}

TEST_F(ShippedSceneTest, TheMenuRoadHasCarsOnEverySpawnerAndTheyDriveWhileTheMenuShows) {
    Launch();
    UntilMenu();
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_FALSE(game->carSpawners.empty());
    for (CarSpawner* spawner : game->carSpawners) {
        ASSERT_NE(spawner, nullptr);
        EXPECT_TRUE(spawner->IsSpawning());
        // A spawner's cars are split between the two lists, and together they must make up the
        // full pool: with maxAmount 5 and 2 cars active, 3 have to be inactive. The size is
        // asserted because a short pool would leave fewer cars for the component check that
        // follows.
        ASSERT_EQ(static_cast<int>(spawner->activeCars.size() + spawner->inactiveCars.size()), spawner->maxAmount);
        for (engine::Transform* car : spawner->inactiveCars) EXPECT_NE(car->gameObject().GetComponent<TrafficCar>(), nullptr);
    }
    // A few seconds of menu: cars are out on the road.
    Frames(8 * 60);
    // The count is summed over the spawners, since a single one may have no car out at this
    // moment: counts of 0, 2 and 0 still pass.
    std::size_t driving = 0;
    for (CarSpawner* spawner : game->carSpawners) driving += spawner->activeCars.size();
    EXPECT_GT(driving, 0u);
    // The menu stands the runner on the start of the track.
    EXPECT_FALSE(Track::Instance()->ActiveTrackPieces().empty());
}

// The sky colour is a global shader value that outlives a run. The test leaves a darkened one
// behind and expects the start of the next run to write the theme's own colour over it.
TEST_F(ShippedSceneTest, ARunStartsUnderTheThemesFullSky) {
    Launch();
    UntilMenu();
    const OnlyOneTheme* theme = world().FindObjectOfType<OnlyOneTheme>();
    ASSERT_NE(theme, nullptr);
    // The last run ended in a tunnel's fade.
    engine::Shader::SetGlobalColor("_SkyGradientTopColor", theme->fogGradientTop * 0.3f);
    // The leftover colour is set before these calls, so whatever is read afterwards shows what
    // starting the run did to it.
    Game::Instance()->SetGameManager(true);
    Game::Instance()->StartNewRun(false);
    Frames(2);
    const engine::Color top = engine::Shader::GetGlobalColor("_SkyGradientTopColor");
    // A leftover would miss the tolerance by far: a theme red of 0.5 was darkened to 0.15, against
    // an allowed 0.0001. A channel that is zero in the theme stays zero when darkened and could
    // not reveal a leftover.
    EXPECT_NEAR(top.r, theme->fogGradientTop.r, 1e-4f);
    EXPECT_NEAR(top.b, theme->fogGradientTop.b, 1e-4f);
}

} // namespace
} // namespace lanebound
