/*
 * Checks that colliders and a character controller can be built from JSON records through the
 * component registry. Build looks a type up by name, creates a component and passes each field
 * through its registered apply function, which can refuse the value. The test reads good records
 * back through the components' accessors, then feeds in values that must be refused.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

// Resolves each reference to null, which is enough here because the records hold only numbers,
// arrays and booleans.
struct NoReferences : engine::ReferenceResolver {
    engine::GameObject* ResolveObject(const nlohmann::json&) override { return nullptr; }
    engine::Component* ResolveComponent(const nlohmann::json&, std::string_view) override { return nullptr; }
};

// Applies the fields of a data record to a fresh component of the named type.
std::unique_ptr<engine::Component> Build(engine::ComponentRegistry& registry, const std::string& type,
                                         const nlohmann::json& fields, std::string& error) {
    const engine::ComponentType* info = registry.Find(type);
    // An unregistered type gives null and leaves error unchanged.
    if (!info) return nullptr;
    auto component = info->create();
    NoReferences resolver;
    for (const auto& [name, value] : fields.items()) {
        const engine::FieldInfo* field = registry.FindField(*info, name);
        // The comma expression stores the message first and then yields the null that is returned.
        if (!field) return (error = "unknown field " + name, nullptr);
        if (!field->apply(*component, value, resolver, error)) return nullptr;
    }
    return component;
}

} // namespace

TEST(PhysicsTypesTest, ShapesAndControllerSettingsComeFromData) {
    engine::ComponentRegistry registry;
    engine::RegisterPhysicsTypes(registry);
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "CharacterController"})
        EXPECT_TRUE(registry.Has(name)) << name;

    std::string error;
    auto capsule = Build(registry, "CapsuleCollider",
                         {{"center", {0, 4, 0}}, {"radius", 2}, {"height", 8}, {"direction", 2}, {"isTrigger", true}},
                         error);
    ASSERT_TRUE(capsule) << error;
    auto& c = dynamic_cast<engine::CapsuleCollider&>(*capsule);
    EXPECT_EQ(c.Center(), glm::vec3(0, 4, 0));
    EXPECT_EQ(c.Radius(), 2.0f);
    EXPECT_EQ(c.Height(), 8.0f);
    EXPECT_EQ(c.Direction(), 2);
    EXPECT_TRUE(c.IsTrigger());

    auto controller = Build(registry, "CharacterController",
                            {{"height", 6}, {"stepOffset", 1.5}, {"slopeLimit", 60}, {"skinWidth", 0.1}}, error);
    ASSERT_TRUE(controller) << error;
    auto& cc = dynamic_cast<engine::CharacterController&>(*controller);
    EXPECT_EQ(cc.Height(), 6.0f);
    EXPECT_EQ(cc.stepOffset, 1.5f);
    EXPECT_EQ(cc.slopeLimit, 60.0f);

    // An axis index runs from 0 to 2, so 3 is the first value past the range. Build returns null
    // and error holds the text that apply wrote.
    EXPECT_FALSE(Build(registry, "CapsuleCollider", {{"direction", 3}}, error));
    EXPECT_EQ(error, "expected 0 (x), 1 (y) or 2 (z)");
    // A size needs three numbers; two are refused, not padded.
    EXPECT_FALSE(Build(registry, "BoxCollider", {{"size", {1, 2}}}, error));
}
