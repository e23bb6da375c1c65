#include "powerups/CoinMagnet.h"

#include "player/Character.h"
#include "powerups/ActiveProp.h"
#include "powerups/PowerupGameLink.h"
#include "track/PoolManager.h"
#include "track/SpawnObject.h"
#include "track/SpawnPool.h"
#include "track/pickups/Coin.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace lanebound {

namespace {
constexpr float HIGH_LEVEL = 70.0f;
// Coins just passed are still caught, as if the reach had a little depth behind the runner.
constexpr float REACH_BEHIND = 10.0f;
// Coins fly to the runner's chest, not to its feet.
const glm::vec3 PULL_TARGET_OFFSET{0.0f, 6.0f, 0.0f};
} // namespace

CoinMagnet* CoinMagnet::Instance() {
    static engine::InstanceCache<CoinMagnet> cache;
    return cache.Get();
}

bool CoinMagnet::SameLevel(float a, float b) {
    auto level = [](float y) { return y >= HIGH_LEVEL ? 2 : (y >= 0.0f ? 1 : 0); };
    return level(a) == level(b);
}

Character* CoinMagnet::Runner() {
    if (!_character.Get()) _character.Reset(Character::Instance());
    return _character.Get();
}

//   step 1        set-up: counted and timed (not when bound to the helmet), switched on
//   every step    ends once its time ran out or a stop is set (the helmet-bound form only after
//                 the helmet let go of it), otherwise waits a frame
engine::Routine CoinMagnet::Begin() {
    if (withHelmet) {
        Powerup = std::make_shared<ActiveProp>();
        Powerup->type = PropType::coinmagnet;
    } else {
        PowerupGameLink::Current().CountPickedUpPowerup();
        Powerup = PowerupGameLink::Current().RegisterPowerup(PropType::coinmagnet);
    }
    _isPause = false;
    if (Character* runner = Runner(); runner && runner->IsStumbling()) runner->StopStumble();
    isActive = true;
    stop = StopFlag::None;
    while (withHelmet || (Powerup->timeLeft > 0.0f && stop == StopFlag::None)) {
        co_yield engine::Routine::NextFrame;
    }
    SwitchOff(Powerup->timeLeft <= 0.0f && stop == StopFlag::None);
}

void CoinMagnet::SwitchOff(bool timeRanOut) {
    isActive = false;
    if (timeRanOut) PowerupGameLink::Current().PlaySound(powerDownSound);
}

glm::vec3 CoinMagnet::PullTarget() const {
    const Character* runner = _character.Get();
    return runner ? runner->Position() + PULL_TARGET_OFFSET : transform().Position();
}

void CoinMagnet::CatchCoinsInReach() {
    Character* runner = Runner();
    PoolManager* pools = PoolManager::Instance();
    SpawnPool* coins = pools ? pools->GetSpawnPool("Coin") : nullptr;
    if (!runner || !coins) return;
    const glm::vec3 at = runner->Position();
    for (SpawnObject* object : coins->activeObject) {
        Coin* coin = object ? object->coin : nullptr;
        if (!coin || !coin->CanPickup()) continue;
        const glm::vec3 p = coin->transform().Position();
        if (std::abs(p.x - at.x) > reachSide || p.z < at.z - REACH_BEHIND || p.z > at.z + reachAhead) continue;
        if (!SameLevel(p.y, at.y)) continue;
        StartPull(*coin);
    }
}

void CoinMagnet::StartPull(Coin& coin) {
    if (std::any_of(_pulls.begin(), _pulls.end(), [&coin](const Pull& p) { return p.coin.Get() == &coin; })) return;
    if (coin.pickupCollider) coin.pickupCollider->SetEnabled(false);
    const glm::vec3 from = coin.transform().Position();
    const float speed = pullSpeed * std::max(PowerupGameLink::Current().NormalizedGameSpeed(), 0.1f);
    _pulls.push_back({engine::WeakRef<Coin>(&coin), from, 0.0f, glm::distance(from, PullTarget()) / speed});
}

// Each frame a pulled coin moves from where it is towards the runner by t squared, t running
// 0 -> 1 over the pull's duration; at t = 1 the runner collects it.
void CoinMagnet::Update() {
    if (isActive && !_isPause) CatchCoinsInReach();
    if (_pulls.empty()) return;
    Character* runner = Runner();
    const glm::vec3 target = PullTarget();
    std::erase_if(_pulls, [&](Pull& pull) {
        Coin* coin = pull.coin.Get();
        // A coin handed back to its pool meanwhile is no longer ours to move.
        if (!coin || !runner || !coin->CanPickup() || !coin->gameObject().ActiveInHierarchy()) return true;
        pull.elapsed += engine::Time::DeltaTime();
        const float t = pull.duration > 0.0f ? std::min(pull.elapsed / pull.duration, 1.0f) : 1.0f;
        const glm::vec3 p = coin->transform().Position();
        coin->transform().SetPosition(p + (target - p) * (t * t));
        if (t < 1.0f) return false;
        runner->NotifyPickup(coin);
        PowerupGameLink::Current().CountMagnetCoin();
        return true;
    });
}

} // namespace lanebound
