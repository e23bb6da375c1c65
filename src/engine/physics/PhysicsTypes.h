// Scene-data registration of the physics components.
#pragma once

namespace engine {

class ComponentRegistry;

// Registers "BoxCollider", "SphereCollider", "CapsuleCollider" and "CharacterController" with
// their fields (center, size, radius, height, direction, isTrigger, stepOffset, slopeLimit, skinWidth),
// and lets scene data look layer names up in the shared layer name table.
void RegisterPhysicsTypes(ComponentRegistry& registry);

} // namespace engine
