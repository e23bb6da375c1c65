#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <string>

namespace {

class CharacterControllerTest : public testing_support::EngineFixture {
protected:
    CharacterControllerTest() {
        // A floor whose top is at y = 0.
        Solid("floor", {0, -1, 0}, {200, 2, 200});
        auto& runner = world().CreateGameObject("runner");
        runner.transform().SetPosition({0, 3, 0});
        controller = &runner.AddComponent<engine::CharacterController>();
        controller->SetRadius(1.0f);
        controller->SetHeight(4.0f);
        controller->SetCenter({0, 2, 0}); // the object's origin is at the feet
        controller->stepOffset = 0.5f;
        controller->skinWidth = 0.0f;
    }

    engine::BoxCollider& Solid(const std::string& name, glm::vec3 center, glm::vec3 size) {
        auto& object = world().CreateGameObject(name);
        object.transform().SetPosition(center);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }
    glm::vec3 Feet() { return controller->transform().Position(); }
    // A frame's worth of running: forward motion plus a steady push down.
    void Run(glm::vec3 perFrame, int frames) {
        for (int i = 0; i < frames; ++i) controller->Move(perFrame + glm::vec3(0, -0.5f, 0));
    }

    engine::CharacterController* controller = nullptr;
};

} // namespace

TEST_F(CharacterControllerTest, FallsOntoTheFloorAndStaysGrounded) {
    controller->Move({0, -10, 0});
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_TRUE(engine::HasFlag(controller->Flags(), engine::CollisionFlags::Below));
    EXPECT_NEAR(Feet().y, 0.0f, 1e-3f);
    Run({0, 0, 1}, 20);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Feet().y, 0.0f, 1e-3f);
    EXPECT_NEAR(Feet().z, 20.0f, 1e-3f);

    controller->Move({0, 2, 0}); // a jump leaves the ground
    EXPECT_FALSE(controller->IsGrounded());
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItRunsIntoAtAnAngle) {
    // A wall along z whose face is at x = 5.
    Solid("wall", {6, 5, 0}, {2, 10, 200});
    controller->Move({0, -10, 0});
    Run({1, 0, 1}, 12);
    EXPECT_NEAR(Feet().x, 4.0f, 1e-2f); // the radius keeps it off the face
    EXPECT_NEAR(Feet().z, 12.0f, 1e-2f); // the forward part of the motion is kept
    EXPECT_TRUE(engine::HasFlag(controller->Flags(), engine::CollisionFlags::Sides));
    EXPECT_TRUE(controller->IsGrounded());
}

TEST_F(CharacterControllerTest, ClimbsLedgesUpToItsStepOffsetOnly) {
    struct Case {
        float ledge;
        bool climbs;
    };
    for (const Case& c : {Case{0.4f, true}, Case{0.8f, false}}) {
        SCOPED_TRACE(c.ledge);
        auto& ledge = Solid("ledge", {0, c.ledge * 0.5f, 10}, {20, c.ledge, 10});
        controller->transform().SetPosition({0, 0, 0});
        controller->Move({0, -1, 0});
        Run({0, 0, 0.5f}, 20);
        if (c.climbs) {
            EXPECT_NEAR(Feet().y, c.ledge, 1e-3f);
            EXPECT_GT(Feet().z, 9.0f); // the round bottom loses a little at the edge
        } else {
            EXPECT_NEAR(Feet().y, 0.0f, 1e-3f);
            // The bottom sphere (centre 1 up) rests against the ledge's top edge.
            EXPECT_NEAR(Feet().z, 5.0f - std::sqrt(1.0f - (1.0f - c.ledge) * (1.0f - c.ledge)), 1e-3f);
            EXPECT_TRUE(engine::HasFlag(controller->Flags(), engine::CollisionFlags::Sides));
        }
        EXPECT_TRUE(controller->IsGrounded());
        world().Destroy(ledge.gameObject());
        Frames(1);
    }
}

TEST_F(CharacterControllerTest, SqueezedCapsulePassesUnderABarThatStopsTheFullOne) {
    // A bar across the path whose underside is at y = 3.
    Solid("bar", {0, 4, 10}, {20, 2, 1});
    controller->Move({0, -10, 0});
    controller->SetHeight(2.5f);
    controller->SetCenter({0, 1.25f, 0});
    Run({0, 0, 1}, 15);
    EXPECT_NEAR(Feet().z, 15.0f, 1e-3f);

    controller->SetHeight(4.0f);
    controller->SetCenter({0, 2, 0});
    Run({0, 0, -1}, 15);
    EXPECT_NEAR(Feet().z, 11.5f, 1e-2f); // stopped by the bar's back face
    Frames(1);
    // The re-filed capsule is what queries see.
    EXPECT_NEAR(controller->WorldBounds().Max().y, 4.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, IgnoresItsOwnChildrenAndIgnoredLayersButNotOthers) {
    auto& shield = world().CreateGameObject("shield", &controller->transform());
    shield.transform().SetLocalPosition({0, 2, 2});
    shield.AddComponent<engine::BoxCollider>().SetSize({4, 4, 1});
    auto& crate = Solid("crate", {0, 1, 6}, {4, 2, 2});
    crate.gameObject().SetLayer(8);
    controller->Move({0, -10, 0});

    world().Get<engine::PhysicsWorld>().IgnoreLayerCollision(0, 8);
    Run({0, 0, 1}, 10);
    EXPECT_NEAR(Feet().z, 10.0f, 1e-3f);

    world().Get<engine::PhysicsWorld>().IgnoreLayerCollision(0, 8, false);
    Run({0, 0, -1}, 10);
    EXPECT_NEAR(Feet().z, 8.0f, 1e-2f); // blocked by the crate's back face at z = 7
}

TEST_F(CharacterControllerTest, DisabledControllerNeitherMovesNorReports) {
    controller->Move({0, -10, 0});
    ASSERT_TRUE(controller->IsGrounded());
    controller->SetEnabled(false);
    EXPECT_FALSE(controller->IsGrounded());
    EXPECT_EQ(controller->Move({0, 0, 5}), engine::CollisionFlags::None);
    EXPECT_NEAR(Feet().z, 0.0f, 1e-6f);
    // Nothing blocks or sees a disabled controller.
    EXPECT_FALSE(world().Get<engine::PhysicsWorld>().Raycast({0, 2, -10}, {0, 0, 1}).has_value());
}
