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
    const auto it = BY_NAME.find(o.Name());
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
