/*
 * Times each roll from the first update that sees it and ends it on the character: a roll seen at
 * 10.0 ends at the first update from 10.6 on.
 */
#include "bot/RollClipStandIn.h"

#include "player/Character.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

void RollClipStandIn::Awake() { _character = gameObject().GetComponent<Character>(); }

void RollClipStandIn::Update() {
    if (!_character) return;
    const float now = engine::Time::GameTime();
    if (!_character->IsRolling()) {
        _rolling = false;
        return;
    }
    if (!_rolling) {
        _rolling = true;
        _endTime = now + ROLL_CLIP_LENGTH;
    }
    if (now >= _endTime) {
        _character->EndRoll();
        _rolling = false;
    }
}

} // namespace lanebound
