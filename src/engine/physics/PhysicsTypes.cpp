// Scene-data registration of the physics components. Shape fields go through the setters so a
// collider built from data is filed with its real size.
#include "engine/physics/PhysicsTypes.h"

#include "engine/data/LayerLookup.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerNames.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// A field read as a value of type V and handed to a setter.
template <typename T, typename V>
auto Setter(void (T::*set)(const V&)) {
    return [set](T& target, const nlohmann::json& j, std::string& error) {
        V value{};
        if (!data_detail::ReadValue(j, value, error)) return false;
        (target.*set)(value);
        return true;
    };
}

template <typename T, typename V>
auto Setter(void (T::*set)(V)) {
    return [set](T& target, const nlohmann::json& j, std::string& error) {
        V value{};
        if (!data_detail::ReadValue(j, value, error)) return false;
        (target.*set)(value);
        return true;
    };
}

template <typename T>
TypeBuilder<T> ColliderType(ComponentRegistry& registry, std::string name) {
    TypeBuilder<T> builder(registry, std::move(name));
    builder.Custom("center", Setter<T, glm::vec3>(&T::SetCenter));
    builder.Custom("isTrigger", Setter<T, bool>(&T::SetIsTrigger));
    return builder;
}

} // namespace

void RegisterPhysicsTypes(ComponentRegistry& registry) {
    // Layers written by name in scene data are the physics layers.
    LayerLookup::SetNameToLayer([](std::string_view name) { return LayerNames::Shared().NameToLayer(name); });

    ColliderType<BoxCollider>(registry, "BoxCollider").Custom("size", Setter(&BoxCollider::SetSize));

    ColliderType<SphereCollider>(registry, "SphereCollider").Custom("radius", Setter(&SphereCollider::SetRadius));

    ColliderType<CapsuleCollider>(registry, "CapsuleCollider")
        .Custom("radius", Setter(&CapsuleCollider::SetRadius))
        .Custom("height", Setter(&CapsuleCollider::SetHeight))
        .Custom("direction", [](CapsuleCollider& c, const nlohmann::json& j, std::string& error) {
            int axis = 0;
            if (!data_detail::ReadValue(j, axis, error)) return false;
            if (!c.SetDirection(axis)) return (error = "expected 0 (x), 1 (y) or 2 (z)", false);
            return true;
        });

    ColliderType<CharacterController>(registry, "CharacterController")
        .Custom("radius", Setter(&CharacterController::SetRadius))
        .Custom("height", Setter(&CharacterController::SetHeight))
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("skinWidth", &CharacterController::skinWidth);
}

} // namespace engine
