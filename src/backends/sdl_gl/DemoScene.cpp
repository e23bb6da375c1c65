// The demo scene's objects, materials, lights, global shader values and widgets.
#include "backends/sdl_gl/DemoScene.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

#include <memory>
#include <string>

namespace engine::desktop {

namespace {

// Turns its object about y; coins in the demo spin the way pickups do in the game.
class DemoSpin : public Component {
public:
    // Scaled by the frame time in Update, so the speed does not depend on the frame rate: 120 at
    // 60 frames a second is 2 degrees a frame.
    float degreesPerSecond = 120.0f;
    void Update() override { transform().Rotate({0.0f, degreesPerSecond * Time::DeltaTime(), 0.0f}); }
};

// An alpha below 1 moves the material to the transparent queue. Of the demo's materials only
// Glass, at 0.45, takes that path; the blob shadow has alpha 1 and keeps the queue it was created
// with.
std::shared_ptr<Material> MakeMaterial(const std::string& name, const Color& color, const std::string& shader = "Standard") {
    auto m = std::make_shared<Material>(name, shader);
    m->SetColor(color);
    if (color.a < 1.0f) m->SetRenderQueue(Material::QUEUE_TRANSPARENT);
    return m;
}

// Creates the scene's rendered objects and counts them on the way. Objects made directly through
// the world, such as the camera, sun, plume and widgets, are not counted.
struct Builder {
    World& world;
    int count = 0;

    // Returns the new object so the caller can add more to it, as the coins do with their spin.
    GameObject& Object(const std::string& name, PrimitiveKind kind, glm::vec3 position, glm::vec3 size,
                       const std::shared_ptr<Material>& material, int layer = 0) {
        GameObject& go = world.CreateGameObject(name);
        go.SetLayer(layer);
        go.transform().SetPosition(position);
        Renderer& r = go.AddComponent<Renderer>();
        r.mesh.kind = kind;
        r.mesh.size = size;
        r.SetSharedMaterial(material);
        ++count;
        return go;
    }
    GameObject& Model(const std::string& name, const std::string& model, glm::vec3 position,
                      const std::shared_ptr<Material>& material, int layer = 0) {
        // Going through Object keeps the count right; only the model name is added afterwards,
        // with the size left at 1.
        GameObject& go = Object(name, PrimitiveKind::Model, position, glm::vec3(1.0f), material, layer);
        go.GetComponent<Renderer>()->mesh.model = model;
        return go;
    }
};

// T must be a component with width, height and depth. The position is relative to parent, and the
// returned reference lets the caller set what is particular to T.
template <typename T>
T& Widget(World& world, const std::string& name, Transform* parent, glm::vec2 at, glm::vec2 size, int depth) {
    GameObject& go = world.CreateGameObject(name, parent);
    go.transform().SetLocalPosition({at, 0.0f});
    T& w = go.AddComponent<T>();
    w.width = size.x;
    w.height = size.y;
    w.depth = depth;
    return w;
}

// The root object comes first because the other widgets hang below it, directly or through the
// button.
void BuildWidgets(World& world, DemoScene::Built& built) {
    GameObject& rootObject = world.CreateGameObject("UI Root");
    rootObject.AddComponent<UIRoot>();
    rootObject.AddComponent<UIPanel>();
    Transform* root = &rootObject.transform();

    auto& bar = Widget<UISprite>(world, "Top Bar", root, {0.0f, 700.0f}, {960.0f, 150.0f}, 0);
    bar.spriteName = "roundedPanel";
    bar.color = Color(0.08f, 0.1f, 0.18f, 0.8f);
    auto& title = Widget<UILabel>(world, "Title", root, {-120.0f, 715.0f}, {600.0f, 80.0f}, 1);
    title.text = "LANEBOUND";
    title.fontSize = 64.0f;
    title.color = Color::White();
    auto& score = Widget<UILabel>(world, "Score", root, {300.0f, 715.0f}, {300.0f, 80.0f}, 1);
    score.text = "012345";
    score.fontSize = 56.0f;
    score.color = Color(1.0f, 0.85f, 0.2f, 1.0f);

    auto& track = Widget<UISprite>(world, "Bar Back", root, {-100.0f, 640.0f}, {700.0f, 30.0f}, 1);
    track.spriteName = "round";
    track.color = Color(0.0f, 0.0f, 0.0f, 0.5f);
    // Same place and size as Bar Back but one depth higher, so the track shows where the fill
    // ends: 0.65 of 700 units is 455.
    auto& fill = Widget<UISprite>(world, "Bar Fill", root, {-100.0f, 640.0f}, {700.0f, 30.0f}, 2);
    fill.spriteName = "round";
    fill.type = UISprite::Type::Filled;
    fill.SetFillAmount(0.65f);
    fill.color = Color(0.3f, 0.9f, 0.4f, 1.0f);
    auto& ring = Widget<UISprite>(world, "Cooldown", root, {380.0f, 640.0f}, {90.0f, 90.0f}, 2);
    ring.spriteName = "circle";
    ring.type = UISprite::Type::Filled;
    ring.fillDirection = UISprite::FillDirection::Radial360;
    ring.SetFillAmount(0.7f);
    ring.color = Color(0.95f, 0.55f, 0.15f, 1.0f);

    // Built by hand instead of through Widget because the sprite, the button and the tween share
    // one object.
    GameObject& buttonObject = world.CreateGameObject("Play Button", root);
    buttonObject.transform().SetLocalPosition({0.0f, -650.0f, 0.0f});
    auto& face = buttonObject.AddComponent<UISprite>();
    face.width = 420.0f;
    face.height = 140.0f;
    face.spriteName = "roundedButton";
    face.color = Color(0.1f, 0.55f, 0.95f, 1.0f);
    face.raycastTarget = true;
    face.depth = 3;
    buttonObject.AddComponent<UIButton>();
    auto& pulse = buttonObject.AddComponent<TweenScale>();
    pulse.from = glm::vec3(1.0f);
    pulse.to = glm::vec3(1.06f);
    pulse.duration = 0.8f;
    pulse.style = UITweener::Style::PingPong;
    // A child of the button, so its position of zero is the button's centre and it follows the
    // button's transform.
    auto& label = Widget<UILabel>(world, "Play Label", &buttonObject.transform(), {0.0f, 0.0f}, {420.0f, 140.0f}, 4);
    label.text = "PLAY";
    label.fontSize = 64.0f;
    built.playButton = &buttonObject;
}

} // namespace

// One generator seeded from seed places the trees first and the extra props after them, so
// changing extraProps leaves the trees where they were. The plume gets the same seed. Shader
// globals and the current render settings are overwritten as well, and nothing here restores them.
DemoScene::Built DemoScene::Build(World& world, std::uint64_t seed, int extraProps) {
    Built built;
    Random random(seed);
    Builder b{world};

    Shader::SetGlobalColor("_SkyGradientTopColor", Color(0.22f, 0.45f, 0.9f, 1.0f));
    Shader::SetGlobalColor("_SkyGradientBottomColor", Color(0.85f, 0.9f, 0.98f, 1.0f));
    Shader::SetGlobalColor("_FogSilhouetteColor", Color(0.62f, 0.7f, 0.85f, 0.35f));
    Shader::SetGlobalFloat("_SkyGradientOffset", 0.35f);
    RenderSettings& settings = RenderSettings::Current();
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogStartDistance = 25.0f;
    // Fog is complete at 160, well short of the camera's far plane at 220, so distant objects fade
    // out before they are clipped.
    settings.fogEndDistance = 160.0f;
    settings.ambientLight = Color(0.45f, 0.47f, 0.55f, 1.0f);

    GameObject& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.SetTag(Camera::MAIN_CAMERA_TAG);
    cameraObject.transform().SetPosition({0.0f, 4.2f, -7.5f});
    cameraObject.transform().SetEulerAngles({14.0f, 0.0f, 0.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.farClipPlane = 220.0f;
    camera.layerCullDistances[PROP_LAYER] = PROP_CULL_DISTANCE;
    // Built holds plain pointers to things the world created; it owns none of them.
    built.camera = &camera;

    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50.0f, -35.0f, 0.0f});
    sun.AddComponent<Light>().intensity = 0.85f;

    // Each material is made once and passed to every object with that look; all the sleepers share
    // one, for example.
    const auto ground = MakeMaterial("Ground", Color(0.42f, 0.5f, 0.3f));
    const auto ballast = MakeMaterial("Ballast", Color(0.5f, 0.46f, 0.42f));
    const auto rail = MakeMaterial("Rail", Color(0.7f, 0.7f, 0.75f));
    const auto sleeper = MakeMaterial("Sleeper", Color(0.4f, 0.28f, 0.2f));
    const auto barrier = MakeMaterial("Barrier", Color(0.95f, 0.95f, 0.95f));
    const auto stripe = MakeMaterial("Stripe", Color(0.9f, 0.15f, 0.1f));
    const auto ramp = MakeMaterial("Ramp", Color(0.95f, 0.7f, 0.1f));
    const auto white = MakeMaterial("White", Color::White());
    const auto trunk = MakeMaterial("Trunk", Color(0.45f, 0.3f, 0.18f));
    const auto leaves = MakeMaterial("Leaves", Color(0.2f, 0.55f, 0.25f));
    const auto pole = MakeMaterial("Pole", Color(0.3f, 0.32f, 0.36f));
    const auto glass = MakeMaterial("Glass", Color(0.6f, 0.85f, 1.0f, 0.45f));
    const auto shadow = MakeMaterial("Blob", Color(0.0f, 0.0f, 0.0f, 1.0f), "BlobShadow");
    const auto marker = MakeMaterial("Marker", Color(1.0f, 0.0f, 0.0f), "Unlit/Color");

    b.Object("Ground", PrimitiveKind::Plane, {0.0f, 0.0f, 100.0f}, {120.0f, 1.0f, 260.0f}, ground);
    // Lane centres are 2.5 apart and the ballast is 2.2 wide, which leaves a gap of 0.3 between
    // beds.
    const float lanes[3] = {-2.5f, 0.0f, 2.5f};
    for (float x : lanes) {
        b.Object("Ballast", PrimitiveKind::Box, {x, 0.05f, 100.0f}, {2.2f, 0.1f, 260.0f}, ballast);
        for (float side : {-0.6f, 0.6f}) b.Object("Rail", PrimitiveKind::Box, {x + side, 0.2f, 100.0f}, {0.1f, 0.15f, 260.0f}, rail);
        // From -10 up to 198.5 in steps of 1.5 this makes 140 sleepers a lane, 420 in all, the
        // bulk of the scene's objects.
        for (float z = -10.0f; z < 200.0f; z += 1.5f) {
            // Spans 0.08 to 0.16 in height, so it sinks slightly into the ballast, whose top is at
            // 0.1, and the rails, starting at 0.125, sink into it in turn.
            b.Object("Sleeper", PrimitiveKind::Box, {x, 0.12f, z}, {1.8f, 0.08f, 0.3f}, sleeper);
        }
    }
    // Trains in the outer lanes, a barrier and a ramp ahead.
    b.Model("Train", "train", {-2.5f, 0.0f, 34.0f}, white);
    b.Model("Train", "train", {2.5f, 0.0f, 62.0f}, white);
    b.Object("Barrier", PrimitiveKind::Box, {0.0f, 0.8f, 24.0f}, {2.0f, 0.3f, 0.2f}, barrier);
    // The barrier's front face is at 23.9 and the stripe reaches from 23.855 to 23.905, so it
    // stands out in front. It is also 0.01 taller, which keeps its faces off the barrier's planes,
    // where they would flicker.
    b.Object("Barrier Stripe", PrimitiveKind::Box, {0.0f, 0.8f, 23.88f}, {0.7f, 0.31f, 0.05f}, stripe);
    for (float x : {-0.85f, 0.85f}) b.Object("Barrier Leg", PrimitiveKind::Box, {x, 0.4f, 24.0f}, {0.12f, 0.8f, 0.12f}, barrier);
    b.Object("Ramp", PrimitiveKind::Wedge, {2.5f, 0.75f, 14.0f}, {2.0f, 1.5f, 4.0f}, ramp);
    // The one object using the transparent Glass material.
    b.Object("Shelter", PrimitiveKind::Box, {-5.5f, 2.0f, 16.0f}, {2.0f, 2.5f, 5.0f}, glass);

    // The marker sits low in the middle lane, near enough to stay clear of the fog.
    built.marker = &b.Object("Marker", PrimitiveKind::Box, {0.0f, 0.6f, 10.0f}, {1.2f, 1.2f, 1.2f}, marker);

    GameObject& runner = b.Model("Runner", "runner", {0.0f, 0.2f, 0.0f}, white);
    (void)runner;
    // At 0.21 the shadow lies above the sleeper tops at 0.16, so they do not hide it.
    b.Object("Runner Shadow", PrimitiveKind::Plane, {0.0f, 0.21f, 0.0f}, {1.2f, 1.0f, 1.2f}, shadow);

    // Coins run from z 13 to 30.6, and each turns 10 degrees a second faster than the one before,
    // from 90 to 200.
    for (int i = 0; i < 12; ++i) {
        GameObject& coin = b.Model("Coin", "coin", {0.0f, 0.9f, 13.0f + 1.6f * i}, white);
        coin.AddComponent<DemoSpin>().degreesPerSecond = 90.0f + 10.0f * i;
    }
    // Roadside: poles and trees, with a per-layer cull distance.
    for (float z = 0.0f; z < 200.0f; z += 8.0f) {
        for (float x : {-6.5f, 6.5f}) {
            b.Object("Pole", PrimitiveKind::Cylinder, {x, 2.5f, z}, {0.2f, 5.0f, 0.2f}, pole, PROP_LAYER);
            // Keeps the sign of x, so a tree stands on its pole's side but further out, 10.4 to
            // 16.9 from the middle. The draws for a tree sit in separate statements, which fixes
            // their order; reordering them changes the scene for a given seed.
            const float tx = x * random.Range(1.6f, 2.6f);
            const float tz = z + random.Range(-3.0f, 3.0f);
            const float h = random.Range(1.5f, 3.0f);
            // Centred at half its height, so the trunk stands on the ground.
            b.Object("Trunk", PrimitiveKind::Capsule, {tx, h * 0.5f, tz}, {0.4f, h, 0.4f}, trunk, PROP_LAYER);
            const float crown = random.Range(1.8f, 3.2f);
            // The centre is 0.35 of the diameter above the trunk's top, less than the radius, so
            // the crown overlaps the trunk. With h and crown both 2, its centre is at 2.7 and its
            // bottom at 1.7.
            b.Object("Crown", PrimitiveKind::Sphere, {tx, h + crown * 0.35f, tz}, glm::vec3(crown), leaves, PROP_LAYER);
        }
    }
    const std::shared_ptr<Material> palette[] = {leaves, trunk, pole, ramp, barrier};
    // Zero or a negative extraProps adds nothing.
    for (int i = 0; i < extraProps; ++i) {
        const float side = random.Value() < 0.5f ? -1.0f : 1.0f;
        // Mostly in view: beside the track, ahead of the camera, on the default layer.
        const glm::vec3 at(side * random.Range(4.5f, 22.0f), 0.0f, random.Range(5.0f, 150.0f));
        const float s = random.Range(0.4f, 1.6f);
        const PrimitiveKind kinds[] = {PrimitiveKind::Box, PrimitiveKind::Sphere, PrimitiveKind::Cylinder, PrimitiveKind::Wedge};
        // The bounds 4 and 5 are the lengths of kinds and palette and must change with them.
        // Raising the centre by half of s rests the prop on the ground.
        b.Object("Prop", kinds[random.Range(0, 4)], at + glm::vec3(0.0f, s * 0.5f, 0.0f), glm::vec3(s), palette[random.Range(0, 5)]);
    }

    GameObject& plume = world.CreateGameObject("Plume");
    plume.transform().SetPosition({-2.5f, 4.0f, 40.0f});
    plume.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    ParticleSystem& particles = plume.AddComponent<ParticleSystem>();
    // With a lifetime of 2 seconds this settles at about 80 live particles.
    particles.emissionRate = 40.0f;
    particles.startSize = 0.8f;
    particles.startLifetime = 2.0f;
    particles.startSpeed = 2.0f;
    particles.startColor = Color(0.95f, 0.95f, 0.95f, 0.6f);
    particles.randomSeed = seed;

    BuildWidgets(world, built);
    // Comes to 603 plus extraProps: 430 for ground and track, 8 for trains and obstacles, 1
    // marker, 2 for the runner and its shadow, 12 coins and 150 at the roadside.
    built.renderers = b.count;
    return built;
}

} // namespace engine::desktop
