#include "player/Character.h"

#include "player/Speed.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"

namespace lanebound {

Character* Character::Instance() {
    static engine::InstanceCache<Character> cache;
    return cache.Get();
}

void Character::Awake() { _speed = gameObject().GetComponent<Speed>(); }

void Character::Restart() {
    if (_speed) _speed->Intro();
}

float Character::z() const { return transform().Position().z; }

} // namespace lanebound
