// Scene-data registration of the physics components.
#pragma once

namespace engine {

class ComponentRegistry;

// Registers "BoxCollider", "SphereCollider", "CapsuleCollider" and "CharacterController" with
// their fields (center, size, radius, height, direction, isTrigger, stepOffset, slopeLimit, skinWidth).
void RegisterPhysicsTypes(ComponentRegistry& registry);

} // namespace engine
