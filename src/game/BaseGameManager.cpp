// The run managers' common base: collaborators and the run clock.
#include "game/BaseGameManager.h"

#include "game/Game.h"
#include "player/Character.h"
#include "player/CharacterCamera.h"
#include "track/Track.h"

#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

void BaseGameManager::Awake() { TakeCollaborators(); }

void BaseGameManager::TakeCollaborators() {
    if (!character) character = Character::Instance();
    if (!characterAnimation && character) {
        characterAnimation = character->gameObject().GetComponentInChildren<engine::Animation>(true);
    }
    if (!characterCamera) characterCamera = CharacterCamera::Instance();
    if (!game) game = Game::Instance();
    if (!track) track = Track::Instance();
}

engine::Routine BaseGameManager::TopMenu() { co_yield engine::Routine::NextFrame; }

engine::Routine BaseGameManager::DelayGameOverScreen() { co_yield engine::Routine::NextFrame; }

engine::Routine BaseGameManager::Intro() { co_yield engine::Routine::NextFrame; }

float BaseGameManager::GetDuration() const { return engine::Time::GameTime() - startTime; }

// Physics steps at the fixed delta in step with game time, so the physics clock is game time.
float BaseGameManager::GetFixedDuration() const { return engine::Time::GameTime() - fixedStartTime; }

} // namespace lanebound
