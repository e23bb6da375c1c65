#include "engine/scene/InstanceCache.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

// Records every lifecycle call with its object's name.
struct Recorder : engine::Component {
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* what) { calls.push_back(gameObject().Name() + "." + what); }
};

struct Other : engine::Component {};

class WorldTest : public testing_support::EngineFixture {
protected:
    WorldTest() { calls.clear(); }
};

} // namespace

TEST_F(WorldTest, LifecycleOrderAcrossFramesAndDestruction) {
    auto& object = world().CreateGameObject("a");
    object.AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frames(1);
    world().Destroy(object);
    EXPECT_FALSE(object.Name().empty()); // still valid until the frame ends
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                               "a.OnDisable", "a.OnDestroy"}));
}

// Lower update orders start, update and late-update first; equal orders keep creation order; a
// new order holds from the next frame on.
TEST_F(WorldTest, UpdateOrderDecidesWhoRunsFirstInEachPhase) {
    auto& last = world().CreateGameObject("last").AddComponent<Recorder>();
    world().CreateGameObject("tie1").AddComponent<Recorder>();
    auto& first = world().CreateGameObject("first").AddComponent<Recorder>();
    world().CreateGameObject("tie2").AddComponent<Recorder>();
    last.SetUpdateOrder(10);
    first.SetUpdateOrder(-1);
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.Start", "tie1.Start", "tie2.Start", "last.Start",
                                               "first.Update", "tie1.Update", "tie2.Update", "last.Update",
                                               "first.LateUpdate", "tie1.LateUpdate", "tie2.LateUpdate",
                                               "last.LateUpdate"}));
    last.SetUpdateOrder(-2);
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"last.Update", "first.Update", "tie1.Update", "tie2.Update",
                                               "last.LateUpdate", "first.LateUpdate", "tie1.LateUpdate",
                                               "tie2.LateUpdate"}));
}

// Components switched on and off by another's Update keep their place in the order: one later in
// the order that is on again by its turn updates this frame, one earlier waits for the next, and
// switching off the one updating skips nobody. Objects kept off (a pool's spares) are not visited.
TEST_F(WorldTest, SwitchingComponentsDuringUpdateKeepsTheOrder) {
    struct Switcher : Recorder {
        std::function<void()> during;
        void Update() override {
            Recorder::Update();
            if (during) during();
        }
    };
    auto& a = world().CreateGameObject("a").AddComponent<Switcher>();
    auto& b = world().CreateGameObject("b").AddComponent<Switcher>();
    auto& c = world().CreateGameObject("c").AddComponent<Switcher>();
    auto& d = world().CreateGameObject("d").AddComponent<Switcher>();
    auto& spare = world().CreateGameObject("spare");
    spare.AddComponent<Recorder>();
    Frames(1);
    spare.SetActive(false);
    a.SetEnabled(false);
    b.during = [&] {
        c.gameObject().SetActive(false);
        c.gameObject().SetActive(true);
        d.SetEnabled(false);
        b.SetEnabled(false);
    };
    c.during = [&] { a.SetEnabled(true); };
    calls.clear();
    Frames(1);
    const auto updates = [] {
        std::vector<std::string> out;
        for (const std::string& call : calls) {
            if (call.ends_with(".Update")) out.push_back(call);
        }
        return out;
    };
    EXPECT_EQ(updates(), (std::vector<std::string>{"b.Update", "c.Update"}));
    b.during = nullptr;
    c.during = nullptr;
    b.SetEnabled(true);
    d.SetEnabled(true);
    calls.clear();
    Frames(1);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "d.Update"}));
}

// A component that is off when its Start is due (disabled, or its object switched off, as a pool
// does with its spares) waits for it; once on, it starts in update order beside the newcomers of that
// frame. One switched on by another's Start starts in the same frame when it comes later in the
// order, in the next when it came earlier.
TEST_F(WorldTest, ComponentsWaitingForTheirStartStartInUpdateOrderOnceOn) {
    struct Starter : Recorder {
        std::function<void()> during;
        void Start() override {
            Recorder::Start();
            if (during) during();
        }
    };
    auto& disabled = world().CreateGameObject("disabled").AddComponent<Recorder>();
    disabled.SetEnabled(false);
    disabled.SetUpdateOrder(5);
    auto& spare = world().CreateGameObject("spare").AddComponent<Recorder>();
    spare.SetUpdateOrder(-5);
    spare.gameObject().SetActive(false);
    auto& early = world().CreateGameObject("early").AddComponent<Recorder>();
    early.SetEnabled(false);
    early.SetUpdateOrder(-10);
    auto& late = world().CreateGameObject("late").AddComponent<Recorder>();
    late.SetEnabled(false);
    late.SetUpdateOrder(10);
    Frames(3);
    const auto starts = [] {
        std::vector<std::string> out;
        for (const std::string& call : calls) {
            if (call.ends_with(".Start")) out.push_back(call);
        }
        return out;
    };
    EXPECT_TRUE(starts().empty());

    calls.clear();
    auto& newcomer = world().CreateGameObject("newcomer").AddComponent<Starter>();
    newcomer.during = [&] {
        early.SetEnabled(true);
        late.SetEnabled(true);
    };
    disabled.SetEnabled(true);
    spare.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(starts(), (std::vector<std::string>{"spare.Start", "newcomer.Start", "disabled.Start", "late.Start"}));
    calls.clear();
    Frames(1);
    EXPECT_EQ(starts(), (std::vector<std::string>{"early.Start"}));
}

TEST_F(WorldTest, BuildDefersAwakeSoComponentsFindEachOther) {
    world().BeginBuild();
    auto& a = world().CreateGameObject("a");
    a.AddComponent<Recorder>();
    auto& b = world().CreateGameObject("b", &a.transform());
    b.AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    world().EndBuild();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(WorldTest, ActiveInHierarchyFollowsParentsAndRaisesEnableDisable) {
    auto& parent = world().CreateGameObject("p");
    auto& child = world().CreateGameObject("c", &parent.transform());
    child.AddComponent<Recorder>();
    calls.clear();
    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_TRUE(calls == std::vector<std::string>{"c.OnDisable"});
    child.SetActive(true);
    EXPECT_EQ(calls.back(), "c.OnEnable");
    EXPECT_EQ(parent.GetComponentInChildren<Recorder>(), child.GetComponent<Recorder>());
    EXPECT_EQ(child.GetComponentInParent<Recorder>(), child.GetComponent<Recorder>());
    EXPECT_EQ(parent.GetComponentInChildren<Other>(), nullptr);
}

// A remembered miss lasts only until a component is added, inactive ones included.
TEST_F(WorldTest, InstanceCacheFindsOnceAndNoticesDestructionAndNewComers) {
    engine::InstanceCache<Other> cache;
    EXPECT_EQ(cache.Get(), nullptr);
    EXPECT_EQ(cache.Get(), nullptr);
    auto& holder = world().CreateGameObject("holder");
    Other& other = holder.AddComponent<Other>();
    EXPECT_EQ(cache.Get(), &other);
    world().Destroy(holder);
    Frames(1);
    EXPECT_EQ(cache.Get(), nullptr);
    auto& spare = world().CreateGameObject("spare");
    spare.SetActive(false);
    Other& second = spare.AddComponent<Other>();
    EXPECT_EQ(cache.Get(), &second);
}

TEST_F(WorldTest, TransformWorldPlacementFollowsParent) {
    auto& parent = world().CreateGameObject("p");
    auto& child = world().CreateGameObject("c", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 5});
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    glm::vec3 p = child.transform().Position();
    EXPECT_NEAR(p.x, 15.0f, 1e-4);
    EXPECT_NEAR(p.z, 0.0f, 1e-4);
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().Position().x, 15.0f, 1e-4);
    EXPECT_EQ(parent.transform().Find("c"), nullptr);
}
