// The shipped game in a hidden OpenGL window racing from the menu's race button against two ghost
// opponents: the race display with the two opponents drawn on the track in their colours under
// their name tags and the position bar placing the three runners by how far each has run; and
// the race result screen with the three rows, each with its runner's character standing at the
// row's model anchor. Saved as race_display.png and race_results.png in the build folder.
#include "ShippedGameWindow.h"

#include "game/Game.h"
#include "game/RaceCourses.h"
#include "game/RaceManager.h"
#include "game/RacePlayer.h"
#include "platform/AdvertSimulator.h"
#include "player/Character.h"
#include "presentation/MenuAvatar.h"
#include "profile/Characters.h"
#include "profile/GameDataInfo.h"
#include "ui/MainScreen.h"
#include "ui/MatchIngameScreen.h"
#include "ui/RaceGameOverCell.h"
#include "ui/RaceGameOverScreen.h"
#include "ui/RacePorgress.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <cstdlib>
#include <functional>
#include <utility>

namespace lanebound {
namespace {

using engine::desktop::FrameImage;
using testing_support::ColourDistance;
using testing_support::Pixel;

// Short, so the test stays quick; the shipped courses are 1200 m.
const RaceCourse SHORT_COURSE{"harbour", "Harbour Dash", 7301, 60};

class RaceScreenshotTest : public testing_support::ShippedGameWindow {
protected:
    bool Until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Frames(1);
        return done();
    }
    static UIScreenController* Screens() { return UIScreenController::Instance(); }
    template <typename T>
    static T* Screen(const char* name) {
        return dynamic_cast<T*>(Screens()->GetScreenFromCache(name));
    }
    // From the menu by the race button, as a player with the race open: the search, then the race.
    RaceManager* StartRace(const RaceCourse& course) {
        if (!WaitForMenu()) return nullptr;
        GameDataInfo::Instance().SetCoinsCollectByRun(MainScreen::RACE_UNLOCK_COINS);
        RaceManager* race = RaceManager::Instance();
        race->SetCourse(course);
        Screen<MainScreen>("FrontUI")->TapAthleticsStartOnClick();
        if (!Until([] { return Game::Instance()->IsInRunningMode(); }, 400)) return nullptr;
        return race;
    }
    // The pixel where a world point shows (the camera's screen y runs up from the bottom).
    static glm::ivec2 OnScreen(const engine::Camera& camera, const FrameImage& shot, const glm::vec3& world) {
        const glm::vec3 p = camera.WorldToScreenPoint(world);
        return {static_cast<int>(p.x), shot.height - 1 - static_cast<int>(p.y)};
    }
    // The middle of a widget in the image (the widget kit counts from the bottom).
    static glm::ivec2 Middle(const FrameImage& shot, const engine::UIWidget& widget) {
        const glm::vec2 c = widget.ScreenRect().Center();
        return {static_cast<int>(c.x), shot.height - 1 - static_cast<int>(c.y)};
    }
    // Some pixel within `reach` of `at` is of about that colour (lighting shades the figures).
    static bool Near(const FrameImage& shot, glm::ivec2 at, glm::ivec3 colour, int reach = 6, int tolerance = 90) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = at.x + dx, y = at.y + dy;
                if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
                if (ColourDistance(Pixel(shot, x, y), colour) < tolerance) return true;
            }
        }
        return false;
    }
    static glm::ivec3 Rgb(const engine::Color& c) {
        return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f), static_cast<int>(c.b * 255.0f + 0.5f)};
    }
};

TEST_F(RaceScreenshotTest, TheRaceDisplayShowsTwoOpponentsAndThePositionBar) {
    const RaceCourse* depot = RaceCourses::Find("depot");
    ASSERT_NE(depot, nullptr);
    RaceManager* race = StartRace(*depot);
    ASSERT_NE(race, nullptr) << "no race started from the race button";
    RacePlayer* one = race->Character1();
    RacePlayer* two = race->Character2();
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // On this course the player, swiping nowhere, is soon passed by both: one runs ahead to the
    // left, the other to the right.
    Frames(225);
    const Character* runner = Character::Instance();
    ASSERT_GT(one->z, runner->z + 10.0f);
    ASSERT_GT(two->z, runner->z + 10.0f);
    const FrameImage shot = Shoot("race_display.png");
    ASSERT_EQ(shot.width, 540);
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const MatchIngameScreen* display = Screen<MatchIngameScreen>(MatchIngameScreen::SCREEN_NAME);
    ASSERT_NE(display, nullptr);

    const std::pair<RacePlayer*, engine::UILabel*> opponents[] = {{one, display->tag1}, {two, display->tag2}};
    for (const auto& [body, tag] : opponents) {
        // The parts in the opponent's own colour are drawn in it, on the screen.
        const glm::ivec3 colour(body->colour * 255.0f + 0.5f);
        int parts = 0, seen = 0;
        glm::ivec2 at{0};
        for (engine::Renderer* part : body->gameObject().GetComponentsInChildren<engine::Renderer>(false)) {
            if (ColourDistance(Rgb(part->GetMaterial().GetColor()), colour) > 3) continue;
            ++parts;
            at = OnScreen(*camera, shot, part->transform().Position());
            if (at.x >= 0 && at.y >= 0 && at.x < shot.width && at.y < shot.height && Near(shot, at, colour)) ++seen;
        }
        EXPECT_GT(parts, 0) << body->displayName << " wears nothing in its colour";
        EXPECT_EQ(seen, parts) << body->displayName << " is not drawn in its colour near " << at.x << "," << at.y;
        // Its name tag floats over it.
        ASSERT_TRUE(tag->gameObject().ActiveInHierarchy()) << body->displayName;
        EXPECT_EQ(tag->text, body->displayName);
        const glm::ivec2 label = Middle(shot, *tag);
        EXPECT_LT(label.y, at.y) << body->displayName << "'s tag is not over it";
        EXPECT_LT(std::abs(label.x - at.x), 60) << body->displayName << "'s tag is not over it";
    }

    // Behind both: third. The bar runs from the start (bottom) to the finish (top), and each marker
    // sits at its runner's share of the course; the player's own is drawn over the others.
    EXPECT_EQ(display->rankLbl->text, "3");
    const RacePorgress& bar = *display->progress;
    const engine::Rect track = bar.bg->ScreenRect();
    const std::pair<engine::Transform*, float> markers[] = {{bar.mine, runner->z}, {bar.other1, one->z}, {bar.other2, two->z}};
    for (const auto& [marker, z] : markers) {
        const auto* sprite = marker->gameObject().GetComponent<engine::UISprite>();
        const float share = (sprite->ScreenRect().Center().y - track.y) / track.height;
        EXPECT_NEAR(share, z / race->FinishZ(), 0.01f) << marker->gameObject().Name();
    }
    const auto* mine = bar.mine->gameObject().GetComponent<engine::UISprite>();
    const glm::ivec2 centre = Middle(shot, *mine);
    EXPECT_LT(ColourDistance(Pixel(shot, centre.x, centre.y), Rgb(mine->color)), 30) << "the player's marker is not drawn";
}

TEST_F(RaceScreenshotTest, TheResultScreenShowsEachRunnersCharacterInItsRow) {
    // The interstitial advert before the results answers at once (its card is not what this shows).
    AdvertSimulator* adverts = world().FindObjectOfType<AdvertSimulator>();
    ASSERT_NE(adverts, nullptr);
    adverts->mode = AdvertSimulator::Mode::AtOnce;
    RaceManager* race = StartRace(SHORT_COURSE);
    ASSERT_NE(race, nullptr) << "no race started from the race button";
    ASSERT_TRUE(Until([] { return Screens()->GetTopScreenName() == RaceGameOverScreen::SCREEN_NAME; }, 1500));
    // The finish line's white flash (1.6 s) fades out.
    Frames(70);
    const FrameImage shot = Shoot("race_results.png");
    const RaceGameOverScreen* results = Screen<RaceGameOverScreen>(RaceGameOverScreen::SCREEN_NAME);
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(race->Results().size(), 3u);
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const RaceGameOverCell* rows[] = {results->one, results->two, results->three};
    for (std::size_t i = 0; i < 3; ++i) {
        const RaceGameOverCell& row = *rows[i];
        const MenuAvatar* figure = row.Figure();
        ASSERT_NE(figure, nullptr) << "row " << i + 1 << " shows no character";
        const Characters::Model* character = Characters::Find(static_cast<Characters::CharacterType>(std::atoi(race->Results()[i].character.c_str())));
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(figure->ShownModel(), character->modelName) << "row " << i + 1;
        // Every part of the figure is drawn in its colour, the figure standing beside its row,
        // feet on the row's bottom edge, clear of the row's panel.
        const engine::Rect panel = row.gameObject().GetComponent<engine::UISprite>()->ScreenRect();
        int parts = 0, seen = 0;
        for (engine::Renderer* part : figure->gameObject().GetComponentsInChildren<engine::Renderer>(false)) {
            ++parts;
            const glm::ivec2 at = OnScreen(*camera, shot, part->transform().Position());
            if (Near(shot, at, Rgb(part->GetMaterial().GetColor()), 3)) ++seen;
            EXPECT_LT(at.x, static_cast<int>(panel.x)) << "row " << i + 1 << ": the figure is under the panel";
        }
        EXPECT_GT(parts, 5) << "row " << i + 1;
        EXPECT_GE(seen, parts - 1) << "row " << i + 1 << ": the figure is not drawn";
        const glm::ivec2 feet = OnScreen(*camera, shot, figure->transform().Position());
        EXPECT_NEAR(feet.y, shot.height - 1 - panel.y, 4.0f) << "row " << i + 1;
    }
}

} // namespace
} // namespace lanebound
