/*
 * Places the train body each frame at the current speed times the runner's distance from the root,
 * and keeps a shared list of active trains for pausing their sounds together. Setup parks the body
 * below the track and disables the component; OnActivate lists the train, subscribes to pauses and
 * starts the sound, and OnDeactivate undoes this. A train without a child is inert and skips all
 * of it.
 */
#include "track/MovingTrain.h"

#include "track/TrackLinks.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace lanebound {

namespace {
// Holds plain pointers, so OnDeactivate and OnDestroy must both remove the train.
std::vector<MovingTrain*> activeTrains;
} // namespace

const std::vector<MovingTrain*>& MovingTrain::ActiveTrains() { return activeTrains; }

void MovingTrain::Initialize() {
    hasStopped = false;
    isInitialized = true;
    curSpeed = speed;
}

float MovingTrain::RunnerDistance() const { return transform().Position().z - TrackLinks::Runner().Z(); }

void MovingTrain::Setup() {
    Initialize();
    if (transform().ChildCount() == 0) {
        engine::Log::Error("No train child");
        // Set before BaseO::Setup, so an inert train never subscribes to its track object. The
        // component stays enabled, hence the checks in the updates.
        _inert = true;
        return;
    }
    train = transform().GetChild(0);
    train->SetLocalPosition(glm::vec3(0.0f, -200.0f, 0.0f));
    trainCollider = gameObject().GetComponent<engine::BoxCollider>();
    if (trainCollider) {
        const glm::vec3 s = trainCollider->Size(), c = trainCollider->Center();
        // Squeezed by 1 / (speed + 1), the still collider is reached when the approaching body would be.
        if (type == Type::Alongwith) {
            // At speed 1 a depth of 60 becomes 30, and one section of half length 30 puts the
            // centre at (30 + 1) / 2 = 15.5.
            trainCollider->SetSize(glm::vec3(s.x, s.y, s.z / (speed + 1.0f)));
            trainCollider->SetCenter(glm::vec3(
                0.0f, c.y, (static_cast<float>(trainCount * halfLengthOfEachSection) + 1.0f) / (speed + 1.0f)));
        } else {
            trainCollider->SetSize(glm::vec3(s.x + 4.0f, s.y, s.z));
            trainCollider->SetCenter(glm::vec3(0.0f, c.y, c.z));
        }
    }
    BaseO::Setup();
    // No updates run until activation, so the body stays parked.
    SetEnabled(false);
    trainPassSource = &gameObject().AddComponent<engine::AudioSource>();
    trainPassSource->minDistance = 10.0f;
    trainPassSource->maxDistance = 100.0f;
    trainPassSource->playOnAwake = false;
    trainPassSource->loop = true;
    trainPassSource->spatialBlend = 1.0f;
    trainPassSource->SetClip(trianPassClip);
}

void MovingTrain::OnActivate() {
    if (_inert) return;
    // A repeated activation must not list the train twice.
    if (std::find(activeTrains.begin(), activeTrains.end(), this) == activeTrains.end()) activeTrains.push_back(this);
    SetEnabled(true);
    // Dropping the old subscription first keeps it to one when activations repeat.
    TrackLinks::Game().OnPauseChange.Unsubscribe(&_pauseHandle);
    _pauseHandle = TrackLinks::Game().OnPauseChange.Subscribe([this](bool pause) { HandleOnPauseChange(pause); });
    const float d = RunnerDistance();
    train->SetLocalPosition(glm::vec3(0.0f, 0.0f, speed * (d - static_cast<float>(distanceWhenStop))));
    if (trainPassSource) {
        // The sounds may come to life after the pieces were built.
        if (!trianPassClip) trianPassClip = TrackLinks::Game().SoundClip(trainPassSound);
        if (trainPassSource->clip() != trianPassClip) trainPassSource->SetClip(trianPassClip);
        trainPassSource->pitch = engine::Random::Shared().Range(0.8f, 1.1f);
        trainPassSource->volume = engine::Random::Shared().Range(0.1f, 0.6f);
        trainPassSource->Play();
    }
    hasStopped = false;
    curSpeed = speed;
}

void MovingTrain::Update() {
    if (_inert) return;
    if (!isInitialized) Initialize();
    if (hasStopped) return;
    const float d = RunnerDistance();
    // Brakes over the last 500 units: with speed 1 and a stop distance of 100, d = 350 gives 250 /
    // 500 = 0.5.
    if (willStop) curSpeed = speed * std::clamp((d - static_cast<float>(distanceWhenStop)) / 500.0f, 0.0f, 1.0f);
    curSpeed = std::clamp(curSpeed, 0.0f, std::max(speed, 0.0f));
    // At speed 1 and d = 300 the body is 300 beyond the root, 600 from the runner, so the gap
    // closes twice as fast as the runner moves.
    train->SetPosition(transform().TransformPoint(glm::vec3(0.0f, 0.0f, curSpeed * d)));
    // Tested after placing the body: the speed is 0 by now, so it comes to rest exactly on the
    // root.
    if (willStop && d <= static_cast<float>(distanceWhenStop)) hasStopped = true;
}

void MovingTrain::LateUpdate() {
    // Runs after Update, so the follower takes this frame's place of the body.
    if (!_inert && !hasStopped && childFollow) childFollow->SetLocalPosition(train->LocalPosition());
}

void MovingTrain::OnDeactivate() {
    if (_inert) return;
    TrackLinks::Game().OnPauseChange.Unsubscribe(&_pauseHandle);
    if (trainPassSource) trainPassSource->Stop();
    std::erase(activeTrains, this);
    SetEnabled(false);
    // Parks the body out of sight below the root, and the follower with it, since LateUpdate no
    // longer runs.
    train->SetLocalPosition(glm::vec3(0.0f, -100.0f, 0.0f));
    if (childFollow) childFollow->SetLocalPosition(train->LocalPosition());
    hasStopped = false;
    curSpeed = speed;
}

void MovingTrain::OnDestroy() {
    TrackLinks::Game().OnPauseChange.Unsubscribe(&_pauseHandle);
    std::erase(activeTrains, this);
    BaseO::OnDestroy();
}

void MovingTrain::HandleOnPauseChange(bool pause) {
    if (pause) {
        if (trainPassSource && trainPassSource->IsPlaying()) {
            trainPassSource->Pause();
            // Remembers that the pause stopped the sound, so a resume leaves a silent source
            // silent.
            isPaused = true;
        }
        return;
    }
    if (isPaused && trainPassSource) trainPassSource->UnPause();
    isPaused = false;
}

void MovingTrain::ActivateAutoPilot() {
    // Iterates over a copy, so a change to the list during the calls cannot break the loop.
    for (MovingTrain* t : std::vector<MovingTrain*>(activeTrains)) t->HandleOnPauseChange(true);
}

void MovingTrain::DeactivateAutoPilot() {
    for (MovingTrain* t : std::vector<MovingTrain*>(activeTrains)) t->HandleOnPauseChange(false);
}

} // namespace lanebound
