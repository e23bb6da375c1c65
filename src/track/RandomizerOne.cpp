/*
 * Returns before drawing when there are no children, so the random stream is not advanced for
 * nothing.
 */
#include "track/RandomizerOne.h"

#include "engine/core/Random.h"

namespace lanebound {

void RandomizerOne::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
    const std::vector<engine::GameObject*> children = DirectChildren();
    if (children.empty()) return;
    KeepOnly(children, Source().Range(0, static_cast<int>(children.size())), objects);
}

} // namespace lanebound
