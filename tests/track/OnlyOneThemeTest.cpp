// The scene theme's run-time materials: renderers under an InitMaterials marker get a copy of
// their own of each per-renderer material and the shared copy of the gold glow, and the coin
// material and the glow follow ChangeCoinMat.
#include "support/EngineFixture.h"

#include "track/InitMaterials.h"
#include "track/OnlyOneTheme.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace lanebound {
namespace {

class OnlyOneThemeTest : public testing_support::EngineFixture {
protected:
    engine::MaterialLibrary& Library() { return world().Get<engine::RenderSystem>().Materials(); }
    engine::Renderer& AddRenderer(engine::GameObject& parent, const std::string& material, bool active = true) {
        engine::GameObject& object = world().CreateGameObject(material);
        object.transform().SetParent(&parent.transform());
        object.SetActive(active);
        auto& renderer = object.AddComponent<engine::Renderer>();
        renderer.materialName = material;
        return renderer;
    }
};

TEST_F(OnlyOneThemeTest, MarkedRenderersDrawWithTheirOwnCopiesAndTheSharedGlow) {
    auto glow = std::make_shared<engine::Material>("GlowGold");
    world().BeginBuild();
    auto& theme = world().CreateGameObject("Theme").AddComponent<OnlyOneTheme>();
    theme.perRendererMaterials = {"Lamp"};
    theme.glowGold = glow;
    theme.glowGoldColor = engine::Color(1.0f, 0.8f, 0.2f, 1.0f);
    engine::GameObject& marked = world().CreateGameObject("Station");
    marked.AddComponent<InitMaterials>();
    engine::Renderer& lampA = AddRenderer(marked, "Lamp");
    engine::Renderer& lampB = AddRenderer(marked, "Lamp", false);
    engine::Renderer& rail = AddRenderer(marked, "Rail");
    engine::Renderer& glowA = AddRenderer(marked, "GlowA");
    engine::Renderer& glowB = AddRenderer(marked, "GlowB");
    glowA.SetSharedMaterial(glow);
    glowB.SetSharedMaterial(glow);
    engine::GameObject& unmarked = world().CreateGameObject("Elsewhere");
    engine::Renderer& lampOutside = AddRenderer(unmarked, "Lamp");
    world().EndBuild();
    Frames(1);

    const auto shared = Library().Find("Lamp");
    // Each marked lamp, the inactive one too, has a copy of its own.
    ASSERT_NE(lampA.SharedMaterial(), nullptr);
    ASSERT_NE(lampB.SharedMaterial(), nullptr);
    EXPECT_NE(lampA.SharedMaterial(), shared);
    EXPECT_NE(lampA.SharedMaterial(), lampB.SharedMaterial());
    EXPECT_EQ(lampA.SharedMaterial()->Name(), "clone_Lamp");
    lampA.SharedMaterial()->SetColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(lampB.SharedMaterial()->GetColor().g, 1.0f) << "tinting one lamp tinted another";
    // A material without a copy, and renderers outside a marker, keep the shared material.
    EXPECT_EQ(rail.SharedMaterial(), Library().Find("Rail"));
    EXPECT_EQ(lampOutside.SharedMaterial(), shared);
    // Both glows draw with the one run-time copy, which carries the theme's colour.
    EXPECT_NE(glowA.SharedMaterial(), glow);
    EXPECT_EQ(glowA.SharedMaterial(), glowB.SharedMaterial());
    EXPECT_FLOAT_EQ(glowA.SharedMaterial()->GetColor("_MainColor").g, 0.8f);

    theme.ChangeCoinMat(0.5f);
    EXPECT_FLOAT_EQ(Library().Get("Coin")->GetFloat("_Factor"), 0.5f);
    EXPECT_FLOAT_EQ(glowA.SharedMaterial()->GetColor("_MainColor").g, 0.4f);
    EXPECT_FLOAT_EQ(glow->GetColor("_MainColor").g, 0.0f) << "the shared glow material itself changed";
}

TEST_F(OnlyOneThemeTest, AMarkerWithoutAThemeSaysSoAndLeavesTheMaterials) {
    engine::LogCapture log;
    world().BeginBuild();
    engine::GameObject& marked = world().CreateGameObject("Station");
    marked.AddComponent<InitMaterials>();
    engine::Renderer& lamp = AddRenderer(marked, "Lamp");
    world().EndBuild();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not find ThemeAssets instance."));
    EXPECT_EQ(lamp.SharedMaterial(), Library().Find("Lamp"));
}

} // namespace
} // namespace lanebound
