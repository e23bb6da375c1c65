#include "powerups/PowerupTypes.h"

#include "powerups/CoinMagnet.h"
#include "powerups/DoubleCoins.h"
#include "powerups/DoubleScore.h"

#include "engine/data/TypeBuilder.h"

namespace lanebound {

void RegisterPowerupTypes(engine::ComponentRegistry& registry) {
    engine::TypeBuilder<CoinMagnet>(registry, "CoinMagnet")
        .Field("pullSpeed", &CoinMagnet::pullSpeed)
        .Field("powerDownSound", &CoinMagnet::powerDownSound)
        .Field("reachSide", &CoinMagnet::reachSide)
        .Field("reachAhead", &CoinMagnet::reachAhead);
    engine::TypeBuilder<DoubleCoins>(registry, "DoubleCoins").Field("powerdown", &DoubleCoins::powerdown);
    engine::TypeBuilder<DoubleScore>(registry, "DoubleScore").Field("powerDownSound", &DoubleScore::powerDownSound);
}

} // namespace lanebound
