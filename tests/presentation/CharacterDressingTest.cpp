// The runner wears the chosen character: its look hangs on the figure's joints in the chosen
// theme's colours, a choice made on the menus re-dresses it, a character the player does not own
// falls back to the first one, and an auto-revive character brings its revives.
#include "player/CharacterModel.h"
#include "player/RunnerScene.h"
#include "presentation/CharacterCustomization.h"
#include "presentation/PresentationTypes.h"
#include "profile/CharacterScreenManager.h"
#include "profile/ProfileTestSupport.h"
#include "support/TempFolder.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace lanebound {
namespace {

using runner_test::RunnerScene;
using Type = Characters::CharacterType;

// Builds a whole runner scene over the shipped catalogues, with profile data kept in a temporary
// folder, and checks which look the figure ends up wearing. The constructor prepares the data and
// component types, but each test calls Launch() itself, so a test can change the profile before
// the scene reads it. From there a test either selects through CharacterScreenManager and steps a
// frame, or calls Apply on the dressing component directly, then compares worn model, theme and
// colours. The profile is reached through a shared Instance(), so the fixture unloads it after
// each test.
class CharacterDressingTest : public ::testing::Test {
protected:
    CharacterDressingTest() {
        profile_test::LoadShippedCatalogues();
        GameDataInfo::UseFolder(_folder.path());
        RegisterPresentationTypes(engine::ComponentRegistry::Shared());
    }
    ~CharacterDressingTest() override { GameDataInfo::Unload(); }

    // Runs two frames before looking up the components, both of which sit on the character root's
    // own object. The pointers are borrowed from the scene and hold only as long as it lives.
    void Launch() {
        scene = std::make_unique<RunnerScene>();
        scene->Frames(2);
        model = scene->character->characterRoot->gameObject().GetComponent<CharacterModel>();
        dressing = scene->character->characterRoot->gameObject().GetComponent<CharacterCustomization>();
        ASSERT_NE(model, nullptr);
        ASSERT_NE(dressing, nullptr);
    }
    // The colours the figure is drawn in now.
    std::set<std::tuple<float, float, float>> Colours() const {
        // A set drops repeated colours and ignores the order of the parts, so two results differ
        // only when the colours in use differ. Alpha is left out.
        std::set<std::tuple<float, float, float>> out;
        for (engine::GameObject* part : dressing->Parts()) {
            const engine::Color c = part->GetComponent<engine::Renderer>()->DrawMaterial()->GetColor();
            out.insert({c.r, c.g, c.b});
        }
        return out;
    }
    static void Own(Type type) {
        // Pays the full catalogue price in one go. The type has to be in the catalogue, because
        // the result of Find is dereferenced straight away.
        GameDataInfo::Instance().CollectCharacterPrice(type, Characters::Find(type)->Price);
    }

    testing_support::TempFolder _folder;
    std::unique_ptr<RunnerScene> scene;
    CharacterModel* model = nullptr;
    CharacterCustomization* dressing = nullptr;
};

TEST_F(CharacterDressingTest, TheRunnerWearsTheChosenCharacterAndThemeAndIsReDressedByTheMenus) {
    Launch();
    EXPECT_EQ(dressing->WornModel(), "ace_runner");
    EXPECT_GT(dressing->Parts().size(), 10u);
    const auto aceColours = Colours();
    EXPECT_FALSE(model->autoRevive);

    Own(Type::grit);
    CharacterScreenManager::Instance().SelectCharacter(Type::grit, 0);
    scene->Frames(1);
    EXPECT_EQ(dressing->WornModel(), "grit_runner");
    EXPECT_NE(Colours(), aceColours);
    EXPECT_TRUE(model->CanAutoRevive()) << "Grit revives once a run";
    EXPECT_EQ(model->ReviveCount, 1);
    const auto gritColours = Colours();

    GameDataInfo::Instance().UnlockCharacterTheme(Type::grit, 1);
    CharacterScreenManager::Instance().SelectCharacter(Type::grit, 1);
    scene->Frames(1);
    EXPECT_EQ(dressing->WornTheme(), 1);
    EXPECT_NE(Colours(), gritColours) << "the Desert theme recolours Grit";
    // The parts of the looks worn before are gone.
    int hung = 0;
    // Parts() lists the current look only, so a part left on the head by Ace or by Grit's default
    // theme would push this count above the expected one.
    for (engine::Transform* t : scene->character->characterRoot->FindDeep("Head")->Children()) hung += t->gameObject().Name() == "Look";
    int expected = 0;
    for (engine::GameObject* part : dressing->Parts()) expected += part->transform().Parent() == scene->character->characterRoot->FindDeep("Head");
    EXPECT_EQ(hung, expected);
}

TEST_F(CharacterDressingTest, ACharacterThePlayerDoesNotOwnFallsBackToTheFirst) {
    // Set before Launch() and without paying the price, so the scene starts from a choice the
    // player has no right to.
    GameDataInfo::Instance().SetCurrentCharacter(Type::iggy);
    Launch();
    EXPECT_EQ(dressing->WornModel(), "ace_runner");
    // The profile itself has to name the first character afterwards; dressing the figure as Ace is
    // not enough.
    EXPECT_EQ(GameDataInfo::Instance().currentCharacter(), Characters::characterOrder.front());
    EXPECT_FALSE(model->autoRevive);
}

TEST_F(CharacterDressingTest, AMissingLookWearsTheFallbackAndAnUnreadableOneChangesNothing) {
    Launch();
    ASSERT_TRUE(dressing->Apply("dax_runner", 2));
    const auto dax = dressing->Parts().size();
    // Theme 1 is asked for, yet the fallback is worn in theme 0: the theme number belongs to the
    // look that was not found.
    EXPECT_TRUE(dressing->Apply("no_such_runner", 1));
    EXPECT_EQ(dressing->WornModel(), "ace_runner");
    EXPECT_EQ(dressing->WornTheme(), 0);
    // With the fallback missing too there is nothing left to wear, so Apply reports failure.
    dressing->fallbackModel = "also_missing";
    EXPECT_FALSE(dressing->Apply("no_such_runner", 0));
    EXPECT_EQ(dressing->WornModel(), "ace_runner") << "the figure keeps what it wore";
    EXPECT_NE(dax, 0u);
}

} // namespace
} // namespace lanebound
