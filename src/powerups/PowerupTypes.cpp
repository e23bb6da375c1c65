#include "powerups/PowerupTypes.h"

#include "powerups/CoinMagnet.h"
#include "powerups/DoubleCoins.h"
#include "powerups/DoubleScore.h"
#include "powerups/Flypack.h"
#include "powerups/SpringJump.h"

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
    engine::TypeBuilder<Flypack>(registry, "Flypack")
        .Field("flyHeight", &Flypack::flyHeight)
        .Field("speedup", &Flypack::speedup)
        .Field("coinOffset", &Flypack::coinOffset)
        .Field("flyAheadDuration", &Flypack::flyAheadDuration)
        .Field("stopBeforeLandingChunkDistance", &Flypack::stopBeforeLandingChunkDistance)
        .Field("characterChangeTrackLength", &Flypack::characterChangeTrackLength)
        .Field("cameraOffset", &Flypack::cameraOffset)
        .Field("cameraAimOffset", &Flypack::cameraAimOffset)
        .Field("startSound", &Flypack::startSound)
        .Field("powerDownSound", &Flypack::powerDownSound);
    engine::TypeBuilder<SpringJump>(registry, "SpringJump")
        .Field("jumpHeight", &SpringJump::jumpHeight)
        .Field("jumpDistance", &SpringJump::jumpDistance)
        .Field("characterChangeTrackLength", &SpringJump::characterChangeTrackLength)
        .Field("jumpCurve", &SpringJump::jumpCurve)
        .Field("cameraCurve", &SpringJump::cameraCurve)
        .Field("cameraAimFollowCurve", &SpringJump::cameraAimFollowCurve)
        .Field("cameraOffset", &SpringJump::cameraOffset)
        .Field("cameraAimOffset", &SpringJump::cameraAimOffset)
        .Field("fadeInPosition", &SpringJump::fadeInPosition)
        .Field("hangtimePosition", &SpringJump::hangtimePosition)
        .Field("finalJumpSpeed", &SpringJump::finalJumpSpeed)
        .Field("rows", &SpringJump::rows)
        .Field("startRowPosition", &SpringJump::startRowPosition)
        .Field("endRowPosition", &SpringJump::endRowPosition)
        .Field("startSound", &SpringJump::startSound)
        .Field("landingSound", &SpringJump::landingSound);
}

} // namespace lanebound
