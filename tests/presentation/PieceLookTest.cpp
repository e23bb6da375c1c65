// A piece built from a lane map wears the look data: each kind of obstacle draws with the
// material the catalogue names for it, in the catalogue's colour, and the kinds stay apart.
#include "support/EngineFixture.h"

#include "presentation/PieceLook.h"
#include "presentation/WorldLook.h"
#include "track/catalogue/PieceBuilder.h"
#include "track/catalogue/PieceCatalogueLoader.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <map>
#include <set>
#include <string>
#include <tuple>

using namespace lanebound;

namespace {

const char* const PIECE = R"({"list": "ordinary", "rowLength": 10, "pieces": [{"name": "look_probe", "rows": [
    ".. .. ..", "J. .. ..", ".. .. ..", ".. H. ..", ".. .. ..", ".. .. L.", ".. .. ..",
    "T. .. M.", "T. .. M.", ".. .. ..", ".. B. ..", ".. .. .."]}]})";

// The look an obstacle wears: barriers are told apart by the tag of their pass trigger.
std::string LookOf(const engine::GameObject& o) {
    if (o.Name() == "Barrier") {
        const engine::Transform* trigger = o.transform().Find("ObstacleTrigger");
        const std::string tag = trigger ? trigger->gameObject().Tag() : "";
        return tag == "JumpBarrier" ? "JumpBarrier" : tag == "JumpHighBarrier" ? "HighBarrier" : "RollBarrier";
    }
    static const std::map<std::string, std::string> BY_NAME{
        {"Train", "TrainStanding"}, {"Body", "TrainMoving"}, {"bush", "Bush"}, {"Ground", "Ground"}};
    // Trains draw car by car; these short ones are one car, the end the runner meets.
    const engine::Transform* parent = o.transform().Parent();
    const std::string& name = o.Name() == "Car" && parent ? parent->gameObject().Name() : o.Name();
    const auto it = BY_NAME.find(name);
    return it == BY_NAME.end() ? "" : it->second;
}

class PieceLookTest : public testing_support::EngineFixture {
protected:
    PieceLookTest() { PieceDressing::Set(&PieceLook::Shared()); }
    ~PieceLookTest() override { PieceDressing::Set(nullptr); }
};

} // namespace

TEST_F(PieceLookTest, ObstaclesOfABuiltPieceDrawInTheCataloguesColours) {
    PieceCatalogue catalogue;
    PieceCatalogueLoader::ParseText(PIECE, "probe.json", catalogue);
    ASSERT_TRUE(catalogue.errors.empty()) << catalogue.errors.front();
    ASSERT_EQ(catalogue.pieces.size(), 1u);
    engine::GameObject& holder = world().CreateGameObject("Pieces");
    world().BeginBuild();
    PieceBuilder::Build(world(), catalogue.pieces.front(), holder.transform(), 0.0f);
    world().EndBuild();

    const LookCatalogue& looks = WorldLook::Of(world()).Catalogue();
    std::set<std::string> seen;
    std::set<std::tuple<float, float, float>> colours;
    for (engine::Renderer* r : holder.GetComponentsInChildren<engine::Renderer>(true)) {
        const std::string look = LookOf(r->gameObject());
        if (look.empty()) continue;
        SCOPED_TRACE(look);
        const ObjectLook* object = looks.Object(look);
        ASSERT_NE(object, nullptr) << "the look data names every kind the builder lays";
        const MaterialLook* material = looks.Material(object->material);
        ASSERT_NE(material, nullptr);
        ASSERT_NE(r->DrawMaterial(), nullptr);
        EXPECT_EQ(r->DrawMaterial()->Name(), object->material);
        const engine::Color c = r->DrawMaterial()->GetColor();
        EXPECT_FLOAT_EQ(c.r, material->color.r);
        EXPECT_FLOAT_EQ(c.g, material->color.g);
        EXPECT_FLOAT_EQ(c.b, material->color.b);
        EXPECT_EQ(r->mesh.kind, object->kind);
        if (seen.insert(look).second) colours.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(seen, (std::set<std::string>{"JumpBarrier", "HighBarrier", "RollBarrier", "TrainStanding", "TrainMoving", "Bush",
                                           "Ground"}));
    EXPECT_EQ(colours.size(), seen.size()) << "every kind of obstacle has a colour of its own";
}

// The player's look options re-file the shared materials in place: with high contrast every
// obstacle's material asks for an outline, with the colour-blind palette obstacles and pickups
// take its colours (all apart from each other), and turning both off gives the usual look back.
TEST_F(PieceLookTest, TheLookOptionsOutlineObstaclesAndSwapInTheSafePalette) {
    WorldLook& look = WorldLook::Of(world());
    const LookCatalogue& catalogue = look.Catalogue();
    std::set<std::string> obstacles, recoloured;
    for (const auto& [name, material] : catalogue.Materials()) {
        if (material.obstacle) obstacles.insert(name);
        if (material.colorBlind) recoloured.insert(name);
    }
    EXPECT_TRUE(obstacles.count("JumpBarrier") && obstacles.count("TrainMoving") && obstacles.count("LightSignal"));
    EXPECT_FALSE(obstacles.count("Coin")) << "pickups are not outlined";
    EXPECT_TRUE(recoloured.count("Gem") && recoloured.count("HighBarrier"));

    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        look.ApplyOptions(on, on);
        std::set<std::tuple<float, float, float>> obstacleColours;
        for (const auto& [name, material] : catalogue.Materials()) {
            const std::shared_ptr<engine::Material> filed = look.Material(name);
            const bool outlined = filed->ShaderName().ends_with(".Outlined");
            EXPECT_EQ(outlined, on && material.obstacle) << name;
            const engine::Color expected = on && material.colorBlind ? *material.colorBlind : material.color;
            EXPECT_FLOAT_EQ(filed->GetColor().r, expected.r) << name;
            EXPECT_FLOAT_EQ(filed->GetColor().b, expected.b) << name;
            if (material.obstacle) obstacleColours.insert({expected.r, expected.g, expected.b});
        }
        EXPECT_EQ(obstacleColours.size(), obstacles.size()) << "every obstacle keeps a colour of its own";
    }
}

// The ground the world stands on is drawn after the world, so what stands on it is not shaded
// twice: the land of every environment and the ballast after the opaque world, the world's ground
// under the land after both, all before the transparent queue. A queue out of range is refused.
TEST_F(PieceLookTest, TheGroundIsDrawnAfterTheWorldStandingOnIt) {
    WorldLook& look = WorldLook::Of(world());
    const auto queue = [&](std::string_view name) { return look.Material(name)->RenderQueue(); };
    EXPECT_EQ(queue("TrainStanding"), engine::Material::QUEUE_GEOMETRY);
    for (int env = 0; env < look.Catalogue().EnvironmentCount(); ++env) {
        SCOPED_TRACE(env);
        const int land = queue(LookCatalogue::EnvironmentMaterialName("Land", env));
        EXPECT_GT(land, engine::Material::QUEUE_GEOMETRY);
        EXPECT_GT(queue("WorldGround"), land);
    }
    EXPECT_GT(queue("Ballast"), engine::Material::QUEUE_GEOMETRY);
    EXPECT_LT(queue("WorldGround"), engine::Material::QUEUE_TRANSPARENT);

    for (const char* bad : {R"("queue": -1)", R"("queue": 2000.5)", R"("queue": "late")", R"("queue": 9000)"}) {
        LookCatalogue catalogue;
        std::string error;
        const std::string text = std::string(R"({"materials": {"Odd": {"color": "#ffffff", )") + bad + "}}}";
        EXPECT_FALSE(LookCatalogue::Parse(text, catalogue, error)) << bad;
        EXPECT_NE(error.find("Odd"), std::string::npos) << error;
    }
}
