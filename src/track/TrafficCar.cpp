/*
 * Moves a pooled car from its spawn to the end point and lets it queue at a stop line. CarSpawner
 * hands the car out through OnSpawn, Update then drives it every frame, and OnDeSpawn gives it
 * back. Light changes arrive by event and only set willCheck or restart a waiting car; the
 * decision to brake is made in Update. Cars of one spawner share its DistanceAdded counter, which
 * holds the length of the queue, so each car that joins has to take its share off again.
 */
#include "track/TrafficCar.h"

#include "track/CarSpawner.h"
#include "track/RandomizerOne.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace lanebound {

namespace {
// Road length one queued car takes up: the first stops with an offset of 0, the second with 60,
// the third with 120.
constexpr int QUEUE_STEP = 60;
}

void TrafficCar::Awake() {
    _system = TrafficSystem::Instance();
    // Subscribed from Awake to OnDestroy, not per spawn, so willCheck follows the light even while
    // the car lies in the pool.
    if (_system) _lightHandle = _system->OnTrafficLightChange.Subscribe([this](TrafficSystem::State s) { OnTrafficLightChange(s); });
}

void TrafficCar::OnDestroy() {
    if (_system && !_system->IsDestroyed()) _system->OnTrafficLightChange.Unsubscribe(&_lightHandle);
}

void TrafficCar::OnSpawn(CarSpawner& spawner) {
    curTrans = &transform();
    cs = &spawner;
    if (spawner.waitPoint) waitPoint = spawner.waitPoint->Position();
    if (spawner.endPoint) endPoint = spawner.endPoint->Position();
    curAcceleration = acceleration;
    curMaxSpeed = engine::Random::Shared().Range(0.66f * maxSpeed, maxSpeed);
    curSpeed = curMaxSpeed;
    // The first child is what moves while the root keeps the spawn pose. A car without children
    // moves its root, whose position must then not be zeroed.
    train = transform().ChildCount() > 0 ? transform().GetChild(0) : &transform();
    if (train != &transform()) train->SetLocalPosition(glm::vec3(0.0f));
    gameObject().SetActive(true);
    if (auto* looks = gameObject().GetComponentInChildren<RandomizerOne>(true)) {
        std::vector<engine::GameObject*> chosen;
        looks->PerformRandomizer(chosen);
        if (!chosen.empty()) chosen.front()->SetActive(true);
    }
    isActive = true;
    // A reused car still holds the state in which it left the road.
    if (state != State::Moving) {
        state = State::Moving;
        curSpeed = curMaxSpeed;
    }
}

void TrafficCar::SetState(State next) {
    if (next == state) return;
    switch (next) {
    case State::Idle: curSpeed = 0.0f; break;
    case State::Moving: curSpeed = curMaxSpeed; break;
    case State::Slowingdown:
        if (cs) {
            // The old total is this car's own offset, so it is read before the step is added.
            DistanceAdded = static_cast<float>(cs->DistanceAdded());
            cs->SetDistanceAdded(cs->DistanceAdded() + QUEUE_STEP);
        }
        break;
    case State::Speedingup:
        curAcceleration = acceleration;
        if (cs) cs->SetDistanceAdded(cs->DistanceAdded() - QUEUE_STEP);
        DistanceAdded = 0.0f;
        break;
    }
    state = next;
}

void TrafficCar::OnTrafficLightChange(TrafficSystem::State light) {
    if (light == TrafficSystem::State::Red) {
        willCheck = false;
        // An idle car in the pool must stay put, hence the isActive test.
        if ((state == State::Idle && isActive) || state == State::Slowingdown) SetState(State::Speedingup);
    } else if (light == TrafficSystem::State::Green) {
        willCheck = true;
    }
}

void TrafficCar::Update() {
    if (!isActive || state == State::Idle || !train || !cs) return;
    const float dt = engine::Time::DeltaTime();
    glm::vec3 local = train->LocalPosition();
    local.z += dt * curSpeed;
    train->SetLocalPosition(local);
    const glm::vec3 body = train->Position();
    const glm::vec3 forward = transform().Forward();
    if (willCheck) {
        // Stopping distance v²/2a, plus the queue, plus a 30 unit margin. At speed 20 and
        // acceleration 5 that is 40 + 0 + 30 = 70, or 130 with one car already queued.
        const float brake = curMaxSpeed * curMaxSpeed / acceleration * 0.5f + static_cast<float>(cs->DistanceAdded()) + 30.0f;
        // Less than 30 units before the line, or past it, the car drives on.
        const bool ahead = glm::dot(forward, waitPoint - body - forward * 30.0f) > 0.0f;
        if (std::abs(body.x - waitPoint.x) < brake && ahead) SetState(State::Slowingdown);
    } else if (preCar && preCar->gameObject().ActiveInHierarchy() && preCar->train) {
        const float gap = std::abs(body.x - preCar->train->Position().x);
        if (gap < 80.0f) {
            curSpeed = preCar->curSpeed;
        } else if (gap < 200.0f) {
            curSpeed = std::min(curMaxSpeed, preCar->curMaxSpeed);
        }
    }
    if (state == State::Slowingdown) {
        // The lower limit of 1 keeps the division below finite close to the stopping place.
        const float s = std::clamp(std::abs(body.x - waitPoint.x) - DistanceAdded - 30.0f, 1.0f, 500.0f);
        curAcceleration = std::clamp(curSpeed * curSpeed / s * 0.5f, 0.2f * acceleration, 2.0f * acceleration);
        curSpeed -= dt * curAcceleration;
        if (curSpeed < 0.0f) {
            curSpeed = 0.0f;
            SetState(State::Idle);
        }
    } else if (state == State::Speedingup) {
        curSpeed += dt * curAcceleration;
        if (curSpeed > curMaxSpeed) {
            curSpeed = curMaxSpeed;
            SetState(State::Moving);
        }
    }
    // The window is one frame's travel at top speed, so it widens with long frames.
    if (std::abs(body.x - endPoint.x) < curMaxSpeed * dt) OnDeSpawn();
}

void TrafficCar::OnDeSpawn() {
    isActive = false;
    if (nextCar) nextCar->preCar = nullptr;
    preCar = nullptr;
    nextCar = nullptr;
    if (state == State::Slowingdown && cs) cs->SetDistanceAdded(cs->DistanceAdded() - QUEUE_STEP);
    gameObject().SetActive(false);
    if (cs) cs->Despawn(transform());
}

} // namespace lanebound
