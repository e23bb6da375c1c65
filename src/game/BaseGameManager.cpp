#include "game/BaseGameManager.h"

#include "engine/core/Time.h"

namespace lanebound {

engine::Routine BaseGameManager::TopMenu() { co_yield engine::Routine::NextFrame; }

engine::Routine BaseGameManager::DelayGameOverScreen() { co_yield engine::Routine::NextFrame; }

engine::Routine BaseGameManager::Intro() { co_yield engine::Routine::NextFrame; }

float BaseGameManager::GetDuration() const { return engine::Time::GameTime() - startTime; }

} // namespace lanebound
