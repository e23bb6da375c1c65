/*
 * An empty list returns before the draw and so takes nothing from the random stream.
 */
#include "track/RandomizerTarget.h"

#include "engine/core/Random.h"

namespace lanebound {

void RandomizerTarget::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
    if (Targets.empty()) return;
    KeepOnly(Targets, Source().Range(0, static_cast<int>(Targets.size())), objects);
}

} // namespace lanebound
