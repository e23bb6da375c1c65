/*
 * Collects the allowed lane offsets and draws one, changing only the local x.
 */
#include "track/SelectorOffset.h"

#include "track/Randomizer.h"

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace lanebound {

void SelectorOffset::ChooseRandomOffset() {
    std::vector<float> offsets;
    if (left) offsets.push_back(-20.0f);
    if (mid) offsets.push_back(0.0f);
    if (right) offsets.push_back(20.0f);
    if (offsets.empty()) return;
    glm::vec3 p = transform().LocalPosition();
    engine::Random& random = looksOnly ? Randomizer::LooksRandom() : engine::Random::Shared();
    // With mid off the list is -20 and 20, so a draw of 1 gives x = 20.
    p.x = offsets[static_cast<std::size_t>(random.Range(0, static_cast<int>(offsets.size())))];
    transform().SetLocalPosition(p);
}

} // namespace lanebound
