/*
 * Turns layer names into numbers once, on the first Instance() call, and keeps them from then on.
 * A layer named after that call stays -1 in the shared instance.
 */
#include "player/Layers.h"

#include "engine/core/Log.h"
#include "engine/physics/LayerNames.h"

#include <string>

namespace lanebound {

const Layers& Layers::Instance() {
    static const Layers layers;
    return layers;
}

Layers::Layers()
    : Default(Lookup("Default")),
      HitBounceOnly(Lookup("HitBounceOnly")),
      KeepOnHelmet(Lookup("KeepOnHelmet")),
      _3DGUI(Lookup("3DGUI")),
      Character(Lookup("Character")) {}

int Layers::Lookup(std::string_view name) {
    const int layer = engine::LayerNames::Shared().NameToLayer(name);
    if (layer == -1) engine::Log::Error("Could not find layer '" + std::string(name) + "'.");
    return layer;
}

} // namespace lanebound
