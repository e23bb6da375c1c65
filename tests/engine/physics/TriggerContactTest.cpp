/*
 * Checks the trigger callbacks delivered as objects move, switch off, change layer or are
 * destroyed. Boxes carry a recorder that appends a line to a shared list for each callback, and
 * Take hands that list over and empties it. Tests change the scene, run frames and compare whole
 * lists, so the order of calls matters as much as their number. One test looks at ray and box
 * queries instead, which must follow a moved parent without waiting for a frame.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

// Shared by all recorders and longer lived than any one test, because a component has no way to
// reach the fixture's members.
std::vector<std::string> contacts;

// Records every contact callback as "<object>.<Enter|Stay|Exit>(<other object>)".
struct ContactRecorder : engine::Component {
    void OnTriggerEnter(engine::Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("Exit", other); }
    void Note(const char* what, engine::Collider& other) {
        contacts.push_back(gameObject().Name() + "." + what + "(" + other.gameObject().Name() + ")");
    }
};

class TriggerContactTest : public testing_support::EngineFixture {
protected:
    // A new fixture is built for each test but the list is not, so calls left by one test would
    // otherwise show up in the next.
    TriggerContactTest() { contacts.clear(); }

    engine::BoxCollider& Box(const std::string& name, glm::vec3 position, bool trigger) {
        auto& object = world().CreateGameObject(name);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        // With edges of 2, unturned boxes in line along x overlap while their centres are less
        // than 2 apart: 1.5 touches, 5 does not.
        box.SetSize({2, 2, 2});
        box.SetIsTrigger(trigger);
        object.AddComponent<ContactRecorder>();
        return box;
    }
    // Copies before clearing, so each call returns just what was recorded since the one before.
    std::vector<std::string> Take() {
        auto out = contacts;
        contacts.clear();
        return out;
    }
    using Calls = std::vector<std::string>;
};

} // namespace

TEST_F(TriggerContactTest, EnterStayExitReachBothObjectsAcrossFrames) {
    auto& zone = Box("zone", {0, 0, 0}, true);
    auto& crate = Box("crate", {10, 0, 0}, false);
    Frames(1);
    EXPECT_TRUE(Take().empty());

    crate.transform().SetPosition({1.5f, 0, 0});
    Frames(1);
    // Both sides are told, the object created first going first. The frame that reports Enter
    // reports no Stay.
    EXPECT_EQ(Take(), (Calls{"zone.Enter(crate)", "crate.Enter(zone)"}));
    Frames(2);
    // Two frames of unbroken contact give one Stay for each side per frame, so four calls.
    EXPECT_EQ(Take(), (Calls{"zone.Stay(crate)", "crate.Stay(zone)", "zone.Stay(crate)", "crate.Stay(zone)"}));

    crate.transform().SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"zone.Exit(crate)", "crate.Exit(zone)"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());
    (void)zone;
}

TEST_F(TriggerContactTest, DisablingAndDeactivatingReportExitDestroyingIsSilent) {
    auto& zone = Box("zone", {0, 0, 0}, true);
    auto& crate = Box("crate", {1, 0, 0}, false);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"zone.Enter(crate)", "crate.Enter(zone)"}));

    // The collider is already off when the frame runs, yet both sides still get their Exit, the
    // disabled one included.
    crate.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"zone.Exit(crate)", "crate.Exit(zone)"}));
    crate.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"zone.Enter(crate)", "crate.Enter(zone)"}));

    // This switches off the recorder along with the collider, and the recorder must still hear the
    // Exit.
    zone.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"zone.Exit(crate)", "crate.Exit(zone)"}));
    zone.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"zone.Enter(crate)", "crate.Enter(zone)"}));

    // Unlike disabling, destroying drops the pair without an Exit for either side. The count shows
    // that no contact record is left behind.
    world().Destroy(crate.gameObject());
    Frames(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world().Get<engine::PhysicsWorld>().ContactCount(), 0u);
}

TEST_F(TriggerContactTest, ContactsArriveInCreationOrderAndSkipSolidPairsAndOwnBody) {
    auto& a = Box("a", {0, 0, 0}, true);
    Box("b", {0.5f, 0, 0}, false);
    Box("c", {-0.5f, 0, 0}, false); // solid against solid b: no contact
    // A trigger on a child of a controller does not touch the controller.
    auto& runner = world().CreateGameObject("runner");
    // Far from the three boxes, so the capsule has nothing but its own parent's controller to
    // meet.
    runner.transform().SetPosition({40, 0, 0});
    runner.AddComponent<engine::CharacterController>();
    auto& capsuleObject = world().CreateGameObject("capsule", &runner.transform());
    auto& capsule = capsuleObject.AddComponent<engine::CapsuleCollider>();
    capsule.SetIsTrigger(true);
    capsuleObject.AddComponent<ContactRecorder>();
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"a.Enter(b)", "b.Enter(a)", "a.Enter(c)", "c.Enter(a)"}));

    // The rule covers the pair of layers 0 and 3, and b and c were never given a layer, so they
    // count as layer 0. Moving a to layer 3 must end its contacts with an Exit although nothing
    // has moved.
    world().Get<engine::PhysicsWorld>().IgnoreLayerCollision(0, 3);
    a.gameObject().SetLayer(3);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"a.Exit(b)", "b.Exit(a)", "a.Exit(c)", "c.Exit(a)"}));
}

TEST_F(TriggerContactTest, ControllerCapsuleTouchesTriggers) {
    // The coin spans z from 2 to 4. The runner at z = 0 does not reach it; after the move of 2.5
    // its centre is inside.
    auto& coin = Box("coin", {0, 1, 3}, true);
    auto& runner = world().CreateGameObject("runner");
    runner.transform().SetPosition({0, 1, 0});
    runner.AddComponent<engine::CharacterController>();
    runner.AddComponent<ContactRecorder>();
    Frames(1);
    EXPECT_TRUE(Take().empty());
    runner.GetComponent<engine::CharacterController>()->Move({0, 0, 2.5f});
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"coin.Enter(runner)", "runner.Enter(coin)"}));
    (void)coin;
}

TEST_F(TriggerContactTest, MovedParentRefilesChildColliders) {
    auto& piece = world().CreateGameObject("piece");
    auto& child = world().CreateGameObject("wall", &piece.transform());
    child.transform().SetLocalPosition({0, 0, 10});
    auto& wall = child.AddComponent<engine::BoxCollider>();
    wall.SetSize({4, 4, 1});
    auto& physics = world().Get<engine::PhysicsWorld>();
    // Runs a frame and a query with the wall at z = 10, so that a place remembered from here would
    // show up in the checks after the move.
    Frames(1);
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f).has_value());

    // No frame follows this move. The child goes along to z = 510, and its near face, half the
    // depth of 1 closer, lies at 509.5.
    piece.transform().SetPosition({0, 0, 500});
    auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 1000.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 509.5f, 1e-3f);
    EXPECT_EQ(hit->collider, &wall);
    EXPECT_NEAR(wall.WorldBounds().center.z, 510.0f, 1e-4f);
    // The wall must also be gone from its old place, both for a ray that ends at 100 and for a box
    // around z = 10.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f).has_value());
    EXPECT_TRUE(physics.OverlapBox({0, 0, 10}, {3, 3, 3}).empty());
}

namespace {
// Destroys whatever enters it, as a pickup collector might.
struct Destroyer : engine::Component {
    void OnTriggerEnter(engine::Collider& other) override { world().Destroy(other.gameObject()); }
};
} // namespace

TEST_F(TriggerContactTest, ColliderDestroyedByACallbackGetsNoFurtherContacts) {
    auto& collector = Box("collector", {0, 0, 0}, true);
    // The collector now has two listeners for each Enter: the recorder notes it and this one
    // destroys the coin.
    collector.gameObject().AddComponent<Destroyer>();
    Box("coin1", {0.5f, 0, 0}, false);
    Box("coin2", {-0.5f, 0, 0}, false);
    Frames(1);
    // Each coin is destroyed by the collector's first callback, before it hears of the contact.
    EXPECT_EQ(Take(), (Calls{"collector.Enter(coin1)", "collector.Enter(coin2)"}));
    // Later frames must bring no Exit for the destroyed coins.
    Frames(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world().Get<engine::PhysicsWorld>().ContactCount(), 0u);
}
