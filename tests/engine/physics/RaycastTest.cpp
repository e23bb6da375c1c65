/*
 * Checks ray queries against spheres, a turned box and a capsule, and the two-way table of layer
 * names and numbers. The ray tests place objects in a test world and compare the collider, point,
 * normal and distance of a hit with values worked out by hand. No frame runs between placing an
 * object and casting a ray, so queries must see new colliders and transforms at once. The layer
 * name test needs no world and uses a table of its own.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/LayerNames.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace {

class RaycastTest : public testing_support::EngineFixture {
protected:
    engine::Collider& Add(const char* name, glm::vec3 position, int layer, bool trigger) {
        auto& object = world().CreateGameObject(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(1.0f);
        sphere.SetIsTrigger(trigger);
        return sphere;
    }
    engine::PhysicsWorld& physics() { return world().Get<engine::PhysicsWorld>(); }
};

} // namespace

TEST_F(RaycastTest, NearestHitHonoursLayerMasksAndSkipsTriggersUnlessAsked) {
    // With radius 1 the near sides lie at z = 9 for zone, 19 for wall, 29 for ground and 4 for
    // hidden, so each mask and trigger setting exposes a different nearest collider.
    auto& zone = Add("zone", {0, 0, 10}, 0, true);
    auto& wall = Add("wall", {0, 0, 20}, 8, false);
    auto& ground = Add("ground", {0, 0, 30}, 0, false);
    auto& hidden = Add("hidden", {0, 0, 5}, 2, false); // "Ignore Raycast"

    struct Case {
        engine::LayerMask mask;
        bool triggers;
        engine::Collider* expected;
    };
    // The default layers leave out hidden, so wall comes first, or zone once triggers count. Layer
    // 0 alone also drops wall, leaving ground. Layer 7 holds nothing, so there is no hit even with
    // triggers on.
    const Case cases[] = {
        {engine::LayerMask::DefaultRaycastLayers(), false, &wall},
        {engine::LayerMask::DefaultRaycastLayers(), true, &zone},
        {engine::LayerMask::Of(0), false, &ground},
        {engine::LayerMask::Everything(), false, &hidden},
        {engine::LayerMask::Of(7), true, nullptr},
    };
    for (const Case& c : cases) {
        // The direction has length 2, yet distances are in world units: the wall must be reported
        // at 19, not 9.5.
        const auto hit = physics().Raycast({0, 0, 0}, {0, 0, 2}, 100.0f, c.mask, c.triggers);
        ASSERT_EQ(hit.has_value(), c.expected != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->collider, c.expected) << hit->collider->gameObject().Name();
        // The ray passes through the sphere's centre, so it enters exactly one radius before it
        // and the normal points straight back.
        const glm::vec3 front = hit->collider->transform().Position() - glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(hit->point, front), 0.0f, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
        EXPECT_NEAR(hit->distance, front.z, 1e-3f);
    }
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 18.5f).has_value()); // short of the wall
    EXPECT_EQ(physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f).size(), 2u);
}

TEST_F(RaycastTest, HitsTurnedBoxesAndCapsulesButNotWhatItStartsInside) {
    auto& boxObject = world().CreateGameObject("box");
    boxObject.transform().SetPosition({0, 0, 10});
    boxObject.transform().SetEulerAngles({0, 45, 0});
    boxObject.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    const auto boxHit = physics().Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(boxHit.has_value());
    // Turned by 45 degrees, the box points an edge at the ray. Half the diagonal of its 2 by 2
    // section is sqrt(2), so the hit is at about 8.586.
    EXPECT_NEAR(boxHit->distance, 10.0f - std::sqrt(2.0f), 1e-3f);

    auto& capsuleObject = world().CreateGameObject("capsule");
    capsuleObject.transform().SetPosition({20, 0, 0});
    auto& capsule = capsuleObject.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(1.0f);
    capsule.SetHeight(6.0f);
    // The height of 6 includes the round ends, so the upright capsule spans y from -3 to 3 and a
    // ray from y = 10 travels 7.
    const auto down = physics().Raycast({20, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(down.has_value());
    EXPECT_NEAR(down->distance, 7.0f, 1e-3f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-3f);
    // The straight part spans y from -2 to 2, so at 1.5 the side is a full radius out: 20 - 1 - 10
    // = 9.
    const auto side = physics().Raycast({10, 1.5f, 0}, {1, 0, 0});
    ASSERT_TRUE(side.has_value());
    EXPECT_NEAR(side->distance, 9.0f, 1e-3f);
    EXPECT_FALSE(physics().Raycast({20, 0, 0}, {1, 0, 0}).has_value());
}

TEST(LayerNamesTest, BuiltInNamesGameNamesAndUnknownNames) {
    engine::LayerNames names;
    EXPECT_EQ(names.NameToLayer("Default"), 0);
    EXPECT_EQ(names.NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(names.NameToLayer("Water"), 4);
    EXPECT_EQ(names.NameToLayer("UI"), 5);
    EXPECT_EQ(names.NameToLayer("Character"), -1);
    EXPECT_TRUE(names.SetName(9, "Character"));
    EXPECT_FALSE(names.SetName(32, "Nowhere"));
    EXPECT_EQ(names.NameToLayer("Character"), 9);
    EXPECT_EQ(names.LayerToName(9), "Character");
    // An unknown name gives -1, so that value may be passed back in. It yields an empty name and a
    // mask that does not contain it.
    EXPECT_EQ(names.LayerToName(-1), "");
    EXPECT_FALSE(engine::LayerMask::Of(-1).Contains(-1));
    names.ResetToDefaults();
    EXPECT_EQ(names.NameToLayer("Character"), -1);
}
