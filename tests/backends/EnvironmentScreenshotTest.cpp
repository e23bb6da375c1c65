// Each environment's ground and buildings in the shipped game: a run is started and frozen, every
// laid piece is shown in one environment's dressing, and the frame is kept as environment_<name>.png.
// The land beside the track wears the environment's ground pattern (never a flat or blown-out
// colour), and buildings stand beside it, not all alike.
#include "ShippedGameWindow.h"

#include "profile/Settings.h"
#include "track/Randomizer.h"
#include "track/Track.h"
#include "track/TrackPiece.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>
#include <string>

namespace lanebound {
namespace {

using engine::desktop::FrameImage;
using testing_support::Pixel;

// Brightness spread and mean colour of a patch of the image.
struct Patch {
    double mean = 0.0, spread = 0.0;
    glm::ivec3 colour{0};
};

Patch Measure(const FrameImage& image, int x0, int y0, int x1, int y1) {
    double sum = 0.0, squares = 0.0;
    glm::dvec3 colour(0.0);
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const glm::ivec3 p = Pixel(image, x, y);
            const double l = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
            sum += l;
            squares += l * l;
            colour += glm::dvec3(p);
            ++n;
        }
    }
    Patch patch;
    patch.mean = sum / n;
    patch.spread = std::sqrt(std::max(0.0, squares / n - patch.mean * patch.mean));
    patch.colour = glm::ivec3(colour / static_cast<double>(n));
    return patch;
}

class EnvironmentScreenshotTest : public testing_support::ShippedGameWindow {
protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        Settings::SetHighContrastObstacles(false);
        Settings::SetColorBlindPalette(false);
        ShippedGameWindow::TearDown();
    }
    // Every laid piece shows environment n's dressing, and the look follows the piece.
    static void ShowEnvironment(int n) {
        for (TrackPiece* piece : Track::Instance()->ActiveTrackPieces()) {
            if (!piece) continue;
            const engine::Transform* dressing = piece->transform().Find("Dressing");
            if (!dressing) continue;
            for (int env = 0; env < 4; ++env) {
                engine::Transform* look = dressing->Find("Env" + std::to_string(env));
                if (!look) continue;
                look->gameObject().SetActive(env == n);
                if (env != n) continue;
                // Scenery not chosen at laying time: its variants are chosen now, as a laying would.
                std::vector<engine::GameObject*> chosen;
                for (Randomizer* r : look->gameObject().GetComponentsInChildren<Randomizer>(true)) r->PerformRandomizer(chosen);
                for (engine::GameObject* o : chosen) o->SetActive(true);
            }
            piece->SetRandomizeHoldExcuseNumber(n);
        }
    }
};

TEST_F(EnvironmentScreenshotTest, EachEnvironmentShowsItsPatternedGroundAndItsBuildings) {
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    Frames(30); // the pieces ahead are laid and switched on
    engine::Time::SetTimeScale(0.0f);
    const char* const NAMES[] = {"town", "canyon", "winter", "night"};
    std::set<std::tuple<int, int, int>> grounds;
    for (int env = 0; env < 4; ++env) {
        SCOPED_TRACE(NAMES[env]);
        ShowEnvironment(env);
        Frames(120); // the palette's blend takes 1.5 s of real time
        const FrameImage shot = Shoot(std::string("environment_") + NAMES[env] + ".png");
        // The land left of the track, below the buildings.
        const Patch land = Measure(shot, 5, 520, 45, 620);
        EXPECT_GT(land.spread, 2.0) << "the land is one flat colour";
        EXPECT_LT(std::min({land.colour.r, land.colour.g, land.colour.b}), 230) << "the land is blown out to white";
        grounds.insert({land.colour.r / 16, land.colour.g / 16, land.colour.b / 16});
        // Buildings stand beside the track above the land: in the middle of the screen's sides,
        // pixels that are neither sky nor land, in more than one shade.
        const Patch side = Measure(shot, 0, 300, 90, 460);
        EXPECT_GT(side.spread, 8.0) << "no buildings beside the track";
    }
    EXPECT_EQ(grounds.size(), 4u) << "every environment has a ground of its own";
}

// The two look options in the shipped game: with high contrast the obstacles ahead gain dark
// outlines, with the colour-blind palette their colours change; both show from the next frame.
TEST_F(EnvironmentScreenshotTest, TheLookOptionsOutlineAndRecolourTheObstaclesAhead) {
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    Frames(30);
    engine::Time::SetTimeScale(0.0f);
    const auto nearBlack = [](const FrameImage& image) {
        int n = 0;
        for (int y = 250; y < 700; ++y) {
            for (int x = 0; x < image.width; ++x) n += testing_support::ColourDistance(Pixel(image, x, y), {5, 5, 8}) < 24;
        }
        return n;
    };
    const FrameImage plain = Shoot("options_off.png");
    Settings::SetHighContrastObstacles(true);
    Frames(1);
    const FrameImage outlined = Shoot("options_high_contrast.png");
    EXPECT_GT(nearBlack(outlined), nearBlack(plain) + 50) << "no outlines around the obstacles";
    Settings::SetColorBlindPalette(true);
    Frames(1);
    const FrameImage safe = Shoot("options_high_contrast_colour_blind.png");
    int changed = 0;
    for (int y = 250; y < 700; ++y) {
        for (int x = 0; x < safe.width; ++x) changed += testing_support::ColourDistance(Pixel(safe, x, y), Pixel(outlined, x, y)) > 40;
    }
    EXPECT_GT(changed, 100) << "the palette did not change the obstacles' colours";
}

} // namespace
} // namespace lanebound
