// The missions' view of the run, in force while it lives on the game controller's object: the
// pause screen, the runner's time in one lane and the run statistics' chest count.
#pragma once

#include "missions/TasksLinks.h"

#include "engine/scene/Component.h"

namespace lanebound {

class GameTasksLink : public engine::Component, public TasksRunLink {
public:
    void Awake() override { TasksLinks::SetRun(this); }
    void OnDestroy() override {
        if (&TasksLinks::Run() == this) TasksLinks::SetRun(nullptr);
    }

    bool PauseScreenOnTop() const override;
    int TakeSecondsInOneLane() override;
    void AddRunChestPickup() override;
    int PowerupKindsNotPickedUp() const override;
};

} // namespace lanebound
