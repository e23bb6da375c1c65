// The coin box a screen puts in its top corner: the coin balance and the key (gem) balance, each
// with its icon, following the profile. A screen asks for either or both; one part alone sits
// where the pair's middle is.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
class UILabel;
} // namespace engine

namespace lanebound {

class CoinboxSizer : public engine::Component {
public:
    // Shows the parts asked for and places them.
    void Init(bool coinsEnabled, bool keysEnabled);
    // The labels show the balances now.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

    engine::Transform* coinPart = nullptr;
    engine::Transform* keyPart = nullptr;
    engine::UILabel* coinLabel = nullptr;
    engine::UILabel* keyLabel = nullptr;
    // Horizontal distance between the two parts' centres, in canvas units.
    float spacing = 300.0f;

private:
    engine::EventHandle _coinsHandle = 0;
    engine::EventHandle _keysHandle = 0;
};

} // namespace lanebound
