// Shared materials and per-renderer copies; global shader values.
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class MaterialTest : public testing_support::EngineFixture {};

TEST_F(MaterialTest, OwnCopyDoesNotChangeTheSharedMaterial) {
    auto shared = world().Get<RenderSystem>().Materials().Get("Coin");
    shared->SetFloat("_Factor", 0.5f);
    Renderer& a = world().CreateGameObject("A").AddComponent<Renderer>();
    Renderer& b = world().CreateGameObject("B").AddComponent<Renderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    // The first call gives this renderer a copy of its own and later calls return the same one, so
    // a reference kept from here stays current.
    Material& own = a.GetMaterial();
    own.SetColor("_Color", Color::Red());
    own.SetFloat("_Factor", 2.0f);

    EXPECT_EQ(&a.GetMaterial(), &own) << "the copy is made once";
    EXPECT_EQ(own.Name(), "Coin (Instance)");
    // No colour was ever set on the shared material, so white is its starting value and shows that
    // the red went to the copy alone.
    EXPECT_EQ(shared->GetColor(), Color::White());
    EXPECT_EQ(shared->GetFloat("_Factor"), 0.5f);
    // The material used for drawing differs per renderer: b never asked for a copy and still draws
    // with the shared one.
    EXPECT_EQ(b.DrawMaterial(), shared.get());
    EXPECT_EQ(a.DrawMaterial(), &own);
    EXPECT_TRUE(own.HasProperty("_Factor"));
    EXPECT_FALSE(own.HasProperty("_Falloff"));
}

TEST_F(MaterialTest, SceneDataMaterialNamesResolveToOneSharedMaterial) {
    GameObject& o = world().CreateGameObject("Rail");
    // The names are filled in before the build ends, so they are in place when the renderers turn
    // them into materials.
    world().BeginBuild();
    Renderer& a = o.AddComponent<Renderer>();
    Renderer& b = o.AddComponent<Renderer>();
    a.materialName = b.materialName = "Rails";
    world().EndBuild();
    ASSERT_NE(a.SharedMaterial(), nullptr);
    EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial());
}

TEST_F(MaterialTest, GlobalShaderValuesKeepWhatWasSetAndStartEmpty) {
    // Global values are static and outlive a world, so this has to run before the setters and
    // depends on no earlier test having set the same name.
    EXPECT_FALSE(Shader::HasGlobal("_SkyGradientTopColor"));
    // Scaling a colour scales its alpha too, so 1.0 becomes 0.5.
    Shader::SetGlobalColor("_SkyGradientTopColor", Color(0.2f, 0.4f, 0.8f, 1.0f) * 0.5f);
    Shader::SetGlobalFloat("_SkyGradientOffset", 0.25f);
    EXPECT_EQ(Shader::GetGlobalColor("_SkyGradientTopColor"), Color(0.1f, 0.2f, 0.4f, 0.5f));
    EXPECT_EQ(Shader::GetGlobalFloat("_SkyGradientOffset"), 0.25f);
    // Reading a name that was never set gives zero.
    EXPECT_EQ(Shader::GetGlobalFloat("_Unset"), 0.0f);
}

} // namespace
