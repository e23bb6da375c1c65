/*
 * Resolves layer names to numbers through the shared engine table, claiming a fixed default slot
 * when a name is still missing, and measures where an object begins along z.
 */
#include "track/TrackPhysics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/LayerNames.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

namespace {
// Where the track puts the vocabulary layers when the project has not named them yet.
struct DefaultLayer {
    const char* name;
    int index;
};
constexpr DefaultLayer DEFAULT_LAYERS[] = {{"HitBounceOnly", 8}, {"KeepOnHelmet", 9}, {"Character", 10},
                                           {"3DGUI", 11},        {"Obstacle", 12},    {"Structure", TrackPhysics::PRIORITY_LAYER}};
} // namespace

int TrackPhysics::LayerByName(std::string_view name) {
    engine::LayerNames& names = engine::LayerNames::Shared();
    const int found = names.NameToLayer(name);
    if (found >= 0) return found;
    for (const DefaultLayer& layer : DEFAULT_LAYERS) {
        if (name != layer.name) continue;
        // A slot that already carries another name is left alone, so the lookup fails with -1.
        // Otherwise "Obstacle" claims 12, and later calls find it in the table.
        if (!names.LayerToName(layer.index).empty()) return -1;
        names.SetName(layer.index, layer.name);
        return layer.index;
    }
    return -1;
}

float TrackPhysics::FrontZ(const engine::GameObject& object) {
    if (const auto* collider = object.GetComponent<engine::Collider>()) return collider->WorldBounds().Min().z;
    return object.transform().Position().z;
}

} // namespace lanebound
