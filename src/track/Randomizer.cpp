/*
 * Shared helpers for the randomisers: where they draw from, which children they choose among and
 * how a choice is carried out.
 */
#include "track/Randomizer.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

engine::Random& Randomizer::LooksRandom() {
    // One fixed-seed stream serves all callers.
    static engine::Random looks(0x5CE7E5);
    return looks;
}

engine::Random& Randomizer::Source() const { return looksOnly ? LooksRandom() : engine::Random::Shared(); }

std::vector<engine::GameObject*> Randomizer::DirectChildren() const {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* child : transform().Children()) out.push_back(&child->gameObject());
    return out;
}

void Randomizer::InitializeRandomizer() {
    for (engine::GameObject* child : DirectChildren()) child->SetActive(false);
}

// With k = 1 of three candidates the second is queued and the other two are switched off. The
// chosen one is not switched on here; the walk does that later.
void Randomizer::KeepOnly(const std::vector<engine::GameObject*>& candidates, int k,
                          std::vector<engine::GameObject*>& objects) {
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        engine::GameObject* c = candidates[static_cast<std::size_t>(i)];
        if (!c) continue;
        if (i == k) {
            objects.push_back(c);
        } else {
            c->SetActive(false);
        }
    }
}

} // namespace lanebound
