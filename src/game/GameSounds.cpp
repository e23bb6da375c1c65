/*
 * Keeps the sound player in force, with a do-nothing base object when none is set.
 */
#include "game/GameSounds.h"

namespace lanebound {

namespace {
GameSounds* inForce = nullptr;
} // namespace

GameSounds& GameSounds::Current() {
    static GameSounds silent;
    return inForce ? *inForce : silent;
}

void GameSounds::Set(GameSounds* sounds) { inForce = sounds; }

} // namespace lanebound
