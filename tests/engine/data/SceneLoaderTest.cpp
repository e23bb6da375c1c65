/*
 * Runs the scene loader on a real engine with a null platform, against fixture files and inline
 * JSON, and checks the object trees it builds. The fixture makes a new engine for each test, so
 * loaded scenes, cached templates and loader settings don't pass from one test to the next. Tests
 * find objects by slash path through At, and put a LogCapture in place before loading, so they can
 * demand either silence or one particular message. The cases run from whole files through
 * templates and broken input to loads spread over frames.
 */
#include "engine/data/SceneLoader.h"

#include "DataTestTypes.h"
#include "backends/null/NullPlatform.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using data_test::TestFollower;
using data_test::TestPiece;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Scene;

namespace {

// An engine whose resources folder is the test fixtures folder.
class SceneLoaderTest : public ::testing::Test {
protected:
    // The component registry is shared by the whole process while the engine is new for each test,
    // so the registration runs again for every test and has to bear repeating. It comes before the
    // engine is built, and so before anything is loaded that names those types.
    SceneLoaderTest() {
        engine::Log::SetConsoleEnabled(false);
        data_test::RegisterDataTestTypes(engine::ComponentRegistry::Shared());
        engine::EngineConfig config;
        // The macro has to be a string literal, since the two pieces are joined at compile time.
        // The path climbs out of the resources folder into its sibling "tests", and names such as
        // "Scenes/Gates" are then looked up from there.
        config.resourcesDir = LANEBOUND_RESOURCES_DIR "/../tests/engine/data/fixtures";
        engineInstance = std::make_unique<engine::Engine>(config, std::make_unique<engine::NullPlatform>());
    }
    // The console switch is static and outlives the fixture; left off, it would also silence other
    // tests that run later in the same program.
    ~SceneLoaderTest() override { engine::Log::SetConsoleEnabled(true); }

    engine::World& world() { return engineInstance->world(); }
    engine::SceneLoader& loader() { return world().Get<engine::SceneLoader>(); }

    // The object at "Root/Child/..." among the scene's root objects.
    static GameObject* At(Scene& scene, std::string_view path) {
        // With no slash in the path, npos makes substr(0, slash) the whole path, so "Camera" is
        // compared as it stands. "Track/Pieces/A" splits into the root name "Track" and the rest
        // "Pieces/A", which is handed to Transform::Find.
        const auto slash = path.find('/');
        for (GameObject* root : scene.RootObjects()) {
            if (root->Name() != path.substr(0, slash)) continue;
            if (slash == std::string_view::npos) return root;
            engine::Transform* t = root->transform().Find(path.substr(slash + 1));
            // The first root with a matching name decides: if the rest of the path isn't found
            // below it, the answer is null, and a later root of the same name is not tried.
            return t ? &t->gameObject() : nullptr;
        }
        return nullptr;
    }

    // Held by pointer because the engine can be built only in the constructor body, once the types
    // are registered and the config is filled in.
    std::unique_ptr<engine::Engine> engineInstance;
};

TEST_F(SceneLoaderTest, GoodFileBuildsHierarchyFieldsAndReferencesBeforeAwake) {
    LogCapture log;
    Scene* scene = loader().Load("scenes/good");
    ASSERT_NE(scene, nullptr);
    // The text after << is evaluated only when the check fails, that is when there is an entry, so
    // front() is not called on an empty list.
    EXPECT_TRUE(log.entries.empty()) << log.entries.front().text;
    EXPECT_EQ(scene->Name(), "GoodScene");
    EXPECT_EQ(world().FindScene("Main") != nullptr, true) << "loading is additive";
    ASSERT_EQ(scene->RootObjects().size(), 2u);

    GameObject* track = At(*scene, "Track");
    GameObject* a = At(*scene, "Track/Pieces/A");
    GameObject* b = At(*scene, "Track/Pieces/B");
    GameObject* camera = At(*scene, "Camera");
    ASSERT_TRUE(track && a && b && camera);
    EXPECT_EQ(track->Tag(), "Track");
    EXPECT_EQ(track->Layer(), 3);
    EXPECT_FLOAT_EQ(a->transform().Position().z, 10.0f);
    // The forward vector is computed from a rotation in floating point, so it is compared with a
    // tolerance and not for equality.
    EXPECT_NEAR(a->transform().Forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(b->Layer(), 4) << "layer names come from the physics layer table";
    EXPECT_FLOAT_EQ(b->transform().LocalScale().y, 2.0f);
    EXPECT_FALSE(camera->ActiveSelf());

    auto* pieceA = a->GetComponent<TestPiece>();
    auto piecesB = b->GetComponents<TestPiece>();
    ASSERT_TRUE(pieceA);
    // This has to stop the test on failure, because the lines below index both elements.
    ASSERT_EQ(piecesB.size(), 2u);
    EXPECT_FLOAT_EQ(pieceA->length, 40.5f);
    EXPECT_EQ(pieceA->label, "first");
    EXPECT_EQ(piecesB[0]->label, "unset") << "unset fields keep their construction defaults";
    EXPECT_FALSE(piecesB[1]->Enabled());
    EXPECT_EQ(piecesB[1]->UpdateOrder(), -5);
    // Two components of one type on the same object keep their own settings: the order -5 of the
    // second does not reach the first, which stays at 0.
    EXPECT_EQ(piecesB[0]->UpdateOrder(), 0);
    EXPECT_EQ(pieceA->TypeName(), "TestPiece");

    // Forward and relative references, both already set when Awake ran (once).
    EXPECT_EQ(pieceA->next, piecesB[0]);
    EXPECT_EQ(piecesB[0]->next, pieceA);
    // The two pieces refer to each other, so whichever wakes first would find an empty link if
    // objects were linked and woken one by one. The AtAwake fields hold what Awake saw, which
    // shows that fields and links were complete across the whole scene before the first Awake.
    EXPECT_EQ(pieceA->nextAtAwake, piecesB[0]);
    EXPECT_EQ(piecesB[0]->nextAtAwake, pieceA);
    EXPECT_EQ(pieceA->awakeCount, 1);
    EXPECT_FLOAT_EQ(pieceA->lengthAtAwake, 40.5f);

    // The follower sits on an inactive object: set up, not awake until it is switched on.
    auto* follower = camera->GetComponent<TestFollower>();
    ASSERT_TRUE(follower);
    EXPECT_EQ(follower->target, a);
    // B carries two TestPiece components, and the reference resolves to the first of them.
    EXPECT_EQ(follower->piece, piecesB[0]);
    ASSERT_EQ(follower->stops.size(), 2u);
    // The three reference fields take different kinds of target: target holds an object, piece a
    // component, and stops a list of transforms, which is why the address of a transform is
    // compared here.
    EXPECT_EQ(follower->stops[1], &At(*scene, "Track/Pieces")->transform());
    EXPECT_FLOAT_EQ(follower->offset.z, -8.0f);
    EXPECT_FLOAT_EQ(follower->speed, 2.5f);
    EXPECT_EQ(follower->awakeCount, 0);
    // Switching the object on wakes its components inside the call; the count is already 1 on the
    // next line, with no frame run in between.
    camera->SetActive(true);
    EXPECT_EQ(follower->awakeCount, 1);
    EXPECT_EQ(follower->targetAtAwake, a);
}

TEST_F(SceneLoaderTest, NestedTemplatesTakeTheirInstanceOverrides) {
    LogCapture log;
    Scene* scene = loader().Load("Scenes/Gates");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(log.entries.empty()) << log.entries.front().text;
    EXPECT_EQ(scene->Name(), "Gates") << "a scene without a name is called after its file";

    GameObject* gate = At(*scene, "FarGate");
    GameObject* left = At(*scene, "FarGate/Left");
    GameObject* leftTop = At(*scene, "FarGate/Left/Top");
    GameObject* right = At(*scene, "FarGate/Right");
    GameObject* rightTop = At(*scene, "FarGate/Right/Top");
    ASSERT_TRUE(gate && left && leftTop && right && rightTop);
    ASSERT_TRUE(At(*scene, "FarGate/Extra"));
    EXPECT_FLOAT_EQ(gate->transform().Position().z, 100.0f);
    EXPECT_FLOAT_EQ(right->transform().Position().x, 2.0f);
    EXPECT_EQ(left->Tag(), "Obstacle");

    // Each copy links within itself; the scene's overrides win over the template's values.
    auto* leftPiece = left->GetComponent<TestPiece>();
    EXPECT_FLOAT_EQ(leftPiece->length, 7.0f);
    // The scene's override leads out of the instance to an object of the scene itself, so an
    // override's references are not confined to the template copy.
    EXPECT_EQ(leftPiece->next, At(*scene, "Marker")->GetComponent<TestPiece>());
    // Without this, the check above would also pass if Marker had no TestPiece and the link was
    // never set, as null equals null.
    EXPECT_NE(leftPiece->next, nullptr);
    // Left and Right are copies of the same kind of post. Top under Left must link to the piece on
    // Left, not to the one on Right, so links are resolved for each copy separately.
    EXPECT_EQ(leftTop->GetComponent<TestPiece>()->next, leftPiece);
    EXPECT_EQ(right->GetComponent<TestPiece>()->next, rightTop->GetComponent<TestPiece>());
    EXPECT_EQ(right->GetComponent<TestPiece>()->nextAtAwake, rightTop->GetComponent<TestPiece>());
    EXPECT_EQ(rightTop->GetComponent<TestPiece>()->label, "right top");
    EXPECT_FALSE(rightTop->ActiveSelf());
    EXPECT_FLOAT_EQ(rightTop->transform().LocalPosition().y, 9.0f);
    // The label "right top" was given to the other copy only. Here the default must still stand,
    // which shows that an override changes its own instance and not the shared template.
    EXPECT_EQ(leftTop->GetComponent<TestPiece>()->label, "unset");

    auto* follower = gate->GetComponent<TestFollower>();
    EXPECT_EQ(follower->target, leftTop);
    EXPECT_EQ(follower->piece, right->GetComponent<TestPiece>());
    EXPECT_FLOAT_EQ(follower->speed, 11.0f);
    // The gate holds instances within an instance, yet its component wakes once, not once for each
    // level of nesting.
    EXPECT_EQ(follower->awakeCount, 1);
}

TEST_F(SceneLoaderTest, InstantiateBuildsAPlacedCopyThatWakesOnce) {
    GameObject& pool = world().CreateGameObject("Pool");
    // The parent sits far from the origin so that a position inherited from it can't be mistaken
    // for the template's own.
    pool.transform().SetPosition({0, -1000, 0});
    // The quaternion constructor takes w first, so (1, 0, 0, 0) is the identity: no rotation.
    GameObject* first = loader().Instantiate("Templates/Post", &pool.transform(), {5, 0, 20}, glm::quat(1, 0, 0, 0));
    // The upper-case name finds the same template as "Templates/Post" above, so template names
    // compare without case.
    GameObject* second = loader().Instantiate(engine::TemplateRef{"TEMPLATES/POST"}.name, &pool.transform());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->transform().Parent(), &pool.transform());
    EXPECT_FLOAT_EQ(first->transform().Position().z, 20.0f);
    // The parent's height of -1000 plus a local height of 0 gives -1000.
    EXPECT_FLOAT_EQ(second->transform().Position().y, -1000.0f) << "without a placement the local one is kept";
    auto* top = first->transform().Find("Top")->gameObject().GetComponent<TestPiece>();
    EXPECT_EQ(first->GetComponent<TestPiece>()->nextAtAwake, top);
    EXPECT_EQ(top->next, first->GetComponent<TestPiece>());
    // The second copy must not link into the first one; both come from the same template but own
    // separate objects.
    EXPECT_NE(second->GetComponent<TestPiece>()->next, top);
    EXPECT_EQ(top->awakeCount, 1);
    // The new object joins the scene of the parent it is placed under.
    EXPECT_EQ(first->scene(), pool.scene());
}

TEST_F(SceneLoaderTest, TemplateReferenceFieldsNameATemplate) {
    LogCapture log;
    // The second argument takes the place of a file path; no such file is needed, and the name is
    // what messages about this text begin with.
    Scene* scene = loader().LoadFromText(
        R"({"objects": [{"name": "Spawner", "components": [{"type": "TestFollower", "fields": {"spawn": "Templates/Post"}}]}]})",
        "Scenes/Spawner.json");
    ASSERT_NE(scene, nullptr);
    auto* spawner = scene->RootObjects().front()->GetComponent<TestFollower>();
    EXPECT_EQ(spawner->spawn.name, "Templates/Post");
    EXPECT_NE(loader().Templates().Instantiate(spawner->spawn), nullptr);
    // Checked last so that it covers the instantiation as well as the load; the capture has been
    // open since before both.
    EXPECT_TRUE(log.entries.empty());
}

// One row of the table below: a scene text, the log entry it must cause, and whether a scene still
// comes back.
struct MalformedCase {
    // Goes into the trace of each check, so that a failure in the shared loop names its row.
    const char* what;
    const char* text;
    // Level and message are matched together. Unknown keys and unknown fields are warnings, while
    // the other rows expect errors.
    LogLevel level;
    const char* message;
    // False where the text as a whole can't be used as a scene: JSON that fails to parse, or a top
    // level that is not an object. In the other rows only the faulty object, component or field is
    // lost.
    bool sceneBuilt;
};

// Each case is loaded from "Scenes/Case.json"; the message must name the file, the object and the field.
const MalformedCase MALFORMED[] = {
    {"bad JSON", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}", LogLevel::Error,
     "Scenes/Case.json: malformed JSON: parse error at line 2, column 16: syntax error while parsing object key - "
     "unexpected ','; expected string literal",
     false},
    {"number beyond any double", "{\"objects\": [{\"name\": \"A\", \"position\": [0, 0, -1e3080]}]}", LogLevel::Error,
     "Scenes/Case.json: malformed JSON: number overflow parsing '-1e3080'", false},
    {"not a scene", R"([1, 2])", LogLevel::Error, "Scenes/Case.json: a scene must be a JSON object with an \"objects\" array",
     false},
    {"unknown component type", R"({"objects": [{"name": "Root", "children": [{"name": "Child", "components": [{"type": "NoSuchType"}]}]}]})",
     LogLevel::Error, "Scenes/Case.json: Root/Child: unknown component type \"NoSuchType\"; the component is skipped", true},
    {"unknown field", R"({"objects": [{"name": "Root", "components": [{"type": "TestPiece", "fields": {"lenght": 3}}]}]})",
     LogLevel::Warning, "Scenes/Case.json: Root: TestPiece: unknown field \"lenght\"; it is ignored", true},
    {"unknown object key", R"({"objects": [{"name": "Root", "postion": [1, 2, 3]}]})", LogLevel::Warning,
     "Scenes/Case.json: Root: unknown key \"postion\"", true},
    {"wrong field type", R"({"objects": [{"name": "Root", "components": [{"type": "TestPiece", "fields": {"length": "long"}}]}]})",
     LogLevel::Error, "Scenes/Case.json: Root: TestPiece.length: expected a number", true},
    {"update order that is not a whole number", R"({"objects": [{"name": "Root", "components": [{"type": "TestPiece", "updateOrder": 1.5}]}]})",
     LogLevel::Error, "Scenes/Case.json: Root: TestPiece.updateOrder: expected a whole number", true},
    {"wrong vector size", R"({"objects": [{"name": "Root", "position": [1, 2]}]})", LogLevel::Error,
     "Scenes/Case.json: Root: position: expected an array of 3 numbers", true},
    {"dangling reference", R"({"objects": [{"name": "Root", "components": [{"type": "TestPiece", "fields": {"next": {"ref": "Root/Missing"}}}]}]})",
     LogLevel::Error, "Scenes/Case.json: Root: TestPiece.next: dangling reference: no object at \"Root/Missing\"", true},
    {"reference to a missing component",
     R"({"objects": [{"name": "Root", "components": [{"type": "TestFollower", "fields": {"piece": {"ref": ".", "component": "TestPiece"}}}]}]})",
     LogLevel::Error, "Scenes/Case.json: Root: TestFollower.piece: dangling reference: \"Root\" has no TestPiece component", true},
    {"relative reference above the scene", R"({"objects": [{"name": "Root", "components": [{"type": "TestFollower", "fields": {"target": "../Other"}}]}, {"name": "Other"}]})",
     LogLevel::Error, "Scenes/Case.json: Root: TestFollower.target: dangling reference: no object at \"../Other\"", true},
    {"unknown layer name", R"({"objects": [{"name": "Root", "layer": "Nowhere"}]})", LogLevel::Error,
     "Scenes/Case.json: Root: layer: unknown layer \"Nowhere\"", true},
    {"object that is not an object", R"({"objects": [{"name": "Root", "children": [5]}]})", LogLevel::Error,
     "Scenes/Case.json: Root: an object must be a JSON object, not 5", true},
    {"unknown template", R"({"objects": [{"name": "Root"}, {"instance": "Templates/Nope", "name": "Gone"}]})", LogLevel::Error,
     "Scenes/Case.json: Gone: unknown template \"Templates/Nope\"", true},
    {"broken template file", R"({"objects": [{"name": "Root"}, {"instance": "Templates/Broken"}]})", LogLevel::Error,
     "Templates/Broken.json: malformed JSON: parse error at line 2, column 1: syntax error while parsing array - "
     "unexpected end of input; expected ']'",
     true},
    {"template cycle", R"({"objects": [{"name": "Root"}, {"instance": "Templates/CycleA"}]})", LogLevel::Error,
     "Templates/CycleB.json: CycleB/Back: template cycle: Templates/CycleA -> Templates/CycleB -> Templates/CycleA; "
     "the instance is skipped",
     true},
    {"override of a missing object", R"({"objects": [{"name": "Root"}, {"instance": "Templates/Post", "overrides": [{"path": "Bottom", "active": false}]}]})",
     LogLevel::Error, "Scenes/Case.json: Post: override: the instance has no object \"Bottom\"", true},
};

TEST_F(SceneLoaderTest, MalformedDataIsNamedAndSkipped) {
    for (const MalformedCase& c : MALFORMED) {
        SCOPED_TRACE(c.what);
        // A new capture for each row, so a message logged for an earlier row can't satisfy a later
        // one.
        LogCapture log;
        Scene* scene = loader().LoadFromText(c.text, "Scenes/Case.json");
        // Here the check can fail with an empty log, so front() needs the guard.
        EXPECT_TRUE(log.Contains(c.level, c.message)) << (log.entries.empty() ? "(nothing logged)" : log.entries.front().text);
        // A failure here leaves the whole test, not just this row, so the rows after it are not
        // run.
        ASSERT_EQ(scene != nullptr, c.sceneBuilt);
        // What is not broken is still built.
        if (scene) {
            // Each row that expects a scene has a root object named "Root", and a new row must
            // have one too. Loads are additive and earlier scenes stay in the world, but At
            // searches only the scene it is given, so a "Root" from a previous row doesn't count.
            EXPECT_NE(At(*scene, "Root"), nullptr);
        }
    }
    // The cycle stops at its second turn: the first copies of both templates stand.
    LogCapture log;
    // CycleA holds Down, an instance of CycleB, and CycleB holds Back, which would be CycleA
    // again. That second CycleA is refused, so Down keeps its child Kept but gets no Back.
    Scene* scene = loader().LoadFromText(R"({"objects": [{"instance": "Templates/CycleA"}]})", "Scenes/Cycle.json");
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(At(*scene, "CycleA/Down/Kept"), nullptr);
    EXPECT_EQ(At(*scene, "CycleA/Down/Back"), nullptr);
}

TEST_F(SceneLoaderTest, MissingSceneFileIsAnError) {
    LogCapture log;
    EXPECT_EQ(loader().Load("Scenes/NoSuchScene"), nullptr);
    // The message carries the name as it was asked for, without ".json".
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/NoSuchScene: no such scene-data file"));
}

TEST_F(SceneLoaderTest, AdditiveLoadSpreadsOverFramesAndReportsProgress) {
    // A small budget forces the load over several frames: 18 objects at 4 a frame are 4.5, so five
    // frames' worth of building. The check on the number of readings below asks for only 4.
    loader().objectsPerFrame = 4;
    int callbacks = 0;
    Scene* delivered = nullptr;
    auto load = loader().LoadAsync("Scenes/Many", [&](Scene* scene) {
        ++callbacks;
        delivered = scene;
    });
    // The call itself builds nothing; work starts with the next frame.
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
    std::vector<float> progress;
    // The limit of 20 frames keeps a load that never completes from hanging the test; the ASSERT
    // after the loop then fails.
    for (int frame = 0; frame < 20 && !load->IsDone(); ++frame) {
        engineInstance->Frame();
        progress.push_back(load->Progress());
        // Skipped on the frame that completes the load, because by then the objects have been
        // woken.
        if (!load->IsDone()) {
            // Nothing of the scene is awake while it is still being built.
            auto* probe = At(*load->GetScene(), "Probe");
            // Null only means that the load has not reached Probe yet, which is no failure.
            if (probe) {
                EXPECT_EQ(probe->GetComponent<TestPiece>()->awakeCount, 0);
            }
        }
    }
    ASSERT_TRUE(load->IsDone());
    EXPECT_GE(progress.size(), 4u) << "18 objects at 4 a frame";
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_GT(progress.front(), 0.0f);
    // The reading before the last is still below 1, so full progress is reported only together
    // with completion.
    EXPECT_LT(progress[progress.size() - 2], 1.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(callbacks, 1);
    ASSERT_EQ(delivered, load->GetScene());
    EXPECT_EQ(delivered->Objects().size(), 18u);

    auto* probe = At(*delivered, "Probe")->GetComponent<TestPiece>();
    EXPECT_EQ(probe->awakeCount, 1);
    // The link leads into a template instance and was complete at Awake, even though the objects
    // may have been built in different frames.
    EXPECT_EQ(probe->nextAtAwake, At(*delivered, "Gate/Left")->GetComponent<TestPiece>());
    EXPECT_TRUE(At(*delivered, "Row2/C2")->ActiveInHierarchy());
    // One more frame shows that the callback is not delivered a second time.
    engineInstance->Frame();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SceneLoaderTest, AdditiveLoadOfAMissingFileCompletesAsFailed) {
    bool called = false;
    // The flag becomes true only if the callback runs and is given null, so the single check at
    // the end covers both.
    auto load = loader().LoadAsync("Scenes/NoSuchScene", [&](Scene* scene) { called = scene == nullptr; });
    engineInstance->Frame();
    EXPECT_TRUE(load->IsDone());
    // A failed load counts as done too, so code that waits on IsDone has to ask Failed to tell the
    // two apart.
    EXPECT_TRUE(load->Failed());
    EXPECT_TRUE(called);
}

TEST_F(SceneLoaderTest, LoadAllReadsEveryTemplateOfAFolder) {
    LogCapture log;
    // The count covers templates that were read successfully. Adding a valid template to the
    // fixtures folder changes it.
    EXPECT_EQ(loader().Templates().LoadAll("Templates"), 4);
    EXPECT_TRUE(log.ContainsText("Templates/Broken.json: malformed JSON"));
    EXPECT_TRUE(loader().Templates().Has("templates/gate"));
    // A file that can't be parsed is reported but leaves no template behind under its name.
    EXPECT_FALSE(loader().Templates().Has("Templates/Broken"));
}

} // namespace
