// Every kind of obstacle reads by its shape alone, for players who cannot tell its colour: each
// kind is built from a lane map with the shipped look data, drawn alone in the hidden window from
// where the runner's camera sees it, and its silhouette (the pixels that are not background) is
// compared with every other kind's. The shots are kept as obstacle_<kind>.png.
#include "DesktopFixture.h"
#include "ScreenshotFiles.h"

#include "presentation/PieceLook.h"
#include "presentation/WorldLook.h"
#include "track/TrackObject.h"
#include "track/catalogue/PieceBuilder.h"
#include "track/catalogue/PieceCatalogueLoader.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lanebound {
namespace {

struct Kind {
    const char* name;
    const char* rows; // the middle lane of a one-piece lane map, nearest row first
    const char* material;
};

// Rows are 10 units long; the camera stands 70 units before the piece, 20 up.
const Kind KINDS[] = {
    {"jump_barrier", R"(".. J. ..")", "JumpBarrier"},
    {"high_barrier", R"(".. H. ..")", "HighBarrier"},
    {"roll_bar", R"(".. L. ..")", "RollBar"},
    {"bush", R"(".. B. ..")", "Bush"},
    {"light_signal", R"(".. S. ..")", "LightSignal"},
    {"power_box", R"(".. P. ..")", "PowerBox"},
    {"standing_train", R"(".. T. ..", ".. T. ..", ".. T. ..", ".. T. ..", ".. T. ..", ".. T. ..")", "TrainStanding"},
    {"moving_train", R"(".. M. ..", ".. M. ..", ".. M. ..", ".. M. ..", ".. M. ..", ".. M. ..")", "TrainMoving"},
    {"ramp", R"(".. R. ..", ".. R. ..", ".. R. ..", ".. T. ..", ".. T. ..", ".. T. ..")", "Ramp"},
};

const glm::ivec3 BACKGROUND{255, 0, 255};

using Mask = std::vector<bool>;

int Distance(const glm::ivec3& a, const glm::ivec3& b) {
    const glm::ivec3 d = glm::abs(a - b);
    return d.r + d.g + d.b;
}

class ObstacleSilhouetteTest : public testing_support::DesktopFixture {
protected:
    void Build() override {
        PieceDressing::Set(&PieceLook::Shared());
        engine::Shader::ClearGlobals();
        engine::RenderSettings& settings = engine::RenderSettings::Current();
        settings.fog = false;
        settings.ambientLight = engine::Color(0.5f, 0.5f, 0.55f, 1.0f);
        engine::GameObject& eye = world().CreateGameObject("Main Camera");
        eye.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        eye.transform().SetPosition({0.0f, 20.0f, -70.0f});
        eye.transform().SetEulerAngles({8.0f, 0.0f, 0.0f});
        engine::Camera& camera = eye.AddComponent<engine::Camera>();
        camera.backgroundColor = engine::Color(1.0f, 0.0f, 1.0f, 1.0f);
        camera.farClipPlane = 500.0f;
        engine::GameObject& sun = world().CreateGameObject("Sun");
        sun.transform().SetEulerAngles({50.0f, -35.0f, 0.0f});
        sun.AddComponent<engine::Light>().intensity = 0.85f;
    }
    void TearDown() override {
        PieceDressing::Set(nullptr);
        engineInstance.reset();
    }

    // The kind's piece built alone at z = 0, every part of it hidden but the obstacle itself.
    engine::GameObject& BuildAlone(const Kind& kind) {
        const std::string text = std::string(R"({"list": "ordinary", "rowLength": 10, "pieces": [{"name": ")") + kind.name +
                                 R"(", "rows": [)" + kind.rows + "]}]}";
        PieceCatalogue catalogue;
        PieceCatalogueLoader::ParseText(text, "silhouette.json", catalogue);
        EXPECT_TRUE(catalogue.errors.empty()) << kind.name << ": " << (catalogue.errors.empty() ? "" : catalogue.errors.front());
        engine::GameObject& holder = world().CreateGameObject(kind.name);
        if (catalogue.pieces.empty()) return holder;
        world().BeginBuild();
        PieceBuilder::Build(world(), catalogue.pieces.front(), holder.transform(), 0.0f);
        world().EndBuild();
        // A built piece waits out of sight for the track to lay it, a moving train's body
        // further off still: both are brought to where the piece is laid.
        for (engine::Transform* root : holder.transform().Children()) root->SetLocalPosition(glm::vec3(0.0f));
        for (engine::Renderer* r : holder.GetComponentsInChildren<engine::Renderer>(true)) {
            const std::string material = r->DrawMaterial() ? r->DrawMaterial()->Name() : "";
            r->SetEnabled(material == kind.material);
            engine::Transform* car = r->transform().Parent();
            if (car && car->gameObject().Name() == "Body") car->SetLocalPosition(glm::vec3(0.0f));
        }
        return holder;
    }

    // The kind's silhouette and, inside it, its markings: the darkest and the brightest parts
    // (windows, treads, lamp heads, lamps, warning panels).
    std::pair<Mask, Mask> Silhouette(const Kind& kind) {
        engine::GameObject& holder = BuildAlone(kind);
        Frames(1);
        // The piece hides the obstacles that no laying has shown yet: they are put back.
        for (FlagObject* flag : holder.GetComponentsInChildren<FlagObject>(true)) {
            glm::vec3 p = flag->transform().LocalPosition();
            p.y = 0.0f;
            flag->transform().SetLocalPosition(p);
        }
        Frames(1);
        const engine::desktop::FrameImage image = testing_support::Shoot(*engineInstance, *platform,
                                                                         std::string("obstacle_") + kind.name + ".png");
        Mask shape(static_cast<std::size_t>(image.width * image.height)), dark(shape.size());
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const glm::ivec3 p = testing_support::Pixel(image, x, y);
                const auto i = static_cast<std::size_t>(y * image.width + x);
                shape[i] = Distance(p, BACKGROUND) > 30;
                dark[i] = shape[i] && (p.r + p.g + p.b < 150 || p.r + p.g + p.b > 450);
            }
        }
        holder.SetActive(false);
        return {shape, dark};
    }
};

// Shared pixels over the pixels of either.
double Overlap(const Mask& a, const Mask& b) {
    std::size_t both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? static_cast<double>(both) / static_cast<double>(either) : 1.0;
}

// Kinds the runner meets differently must not look alike: their silhouettes differ, or where
// they are the same block seen end on (trains and ramps), the markings on them differ.
TEST_F(ObstacleSilhouetteTest, EveryKindOfObstacleHasAShapeOfItsOwn) {
    std::vector<std::pair<Mask, Mask>> shots;
    for (const Kind& kind : KINDS) {
        shots.push_back(Silhouette(kind));
        EXPECT_GT(std::count(shots.back().first.begin(), shots.back().first.end(), true), 2000) << kind.name << " is drawn";
    }
    for (std::size_t i = 0; i < shots.size(); ++i) {
        for (std::size_t j = i + 1; j < shots.size(); ++j) {
            const double outline = Overlap(shots[i].first, shots[j].first);
            const double markings = Overlap(shots[i].second, shots[j].second);
            EXPECT_LT(std::min(outline, markings), 0.6)
                << KINDS[i].name << " and " << KINDS[j].name << " look alike: outlines " << outline << ", markings " << markings;
        }
    }
}

} // namespace
} // namespace lanebound
