// Scene-data registration of the audio module's components.
#pragma once

namespace engine {

class ComponentRegistry;

// Makes AudioSource, AudioListener and AudioLowPassFilter buildable from scene data.
void RegisterAudioTypes(ComponentRegistry& registry);

} // namespace engine
