// A train that drives towards the runner. Its body's place is a closed formula of the runner's
// distance to the train's root, so body and runner reach the root together whatever the speed,
// and the train freezes whenever the runner stands still.
#pragma once

#include "track/BaseO.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider;
class Transform;
} // namespace engine

namespace lanebound {

class MovingTrain : public BaseO {
public:
    enum class Type { AcrossFromLeft = 0, AcrossFromRight = 1, Alongwith = 2 };

    void Setup() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    // Pauses (or resumes) the passing sound of every active train: a crash, a revive.
    static void ActivateAutoPilot();
    static void DeactivateAutoPilot();
    // Pauses the passing sound if it plays; resumes only what the pause stopped.
    void HandleOnPauseChange(bool pause);
    static const std::vector<MovingTrain*>& ActiveTrains();

    Type type = Type::Alongwith;
    int halfLengthOfEachSection = 30;
    bool willStop = false;
    int distanceWhenStop = 0;
    float speed = 1.0f;
    int trainCount = 1;
    // The looped passing sound; taken from the sound description trainPassSound when the scene
    // gives none.
    std::shared_ptr<const engine::AudioClip> trianPassClip;
    std::string trainPassSound = "TrainPass";
    engine::Transform* childFollow = nullptr;
    bool hasStopped = false;
    bool isInitialized = false;
    bool isPaused = false;
    float curSpeed = 1.0f;
    engine::Transform* train = nullptr;
    engine::BoxCollider* trainCollider = nullptr;
    engine::AudioSource* trainPassSource = nullptr;

private:
    void Initialize();
    float RunnerDistance() const;
    engine::EventHandle _pauseHandle = 0;
    bool _inert = false;
};

} // namespace lanebound
