// Scene-data registration of the animation module's components.
#pragma once

namespace engine {

class ComponentRegistry;

// Makes Animation buildable from scene data ("Animation": clip, playAutomatically, clips).
void RegisterAnimationTypes(ComponentRegistry& registry);

} // namespace engine
