// The menu road: the light cycle, the fixed car pool of a spawner and the queue at the stop line.
#include "TrackFixture.h"

#include "track/CarSpawner.h"
#include "track/TrafficCar.h"
#include "track/TrafficSystem.h"

using namespace lanebound;
using track_testing::TrackFixture;

// Drives the traffic light by running frames, and the car spawner by calling its methods directly,
// without waiting for its timer. MakeSpawner builds a spawner whose pool is full once the build
// ends; cars then move between inactiveCars and activeCars. Braking cars add to a queue distance
// kept by the spawner, which the last test reads.
class Traffic : public TrackFixture {
protected:
    CarSpawner& MakeSpawner(int cars) {
        world().BeginBuild();
        engine::GameObject& o = world().CreateGameObject("Spawner");
        auto& spawner = o.AddComponent<CarSpawner>();
        // The pool size, the prefab and the end point are all set before EndBuild, because the
        // pool is already filled when it returns.
        spawner.maxAmount = cars;
        spawner.carPrefab = [this](engine::Transform& parent) -> engine::GameObject& {
            engine::GameObject& car = world().CreateGameObject("car", &parent);
            world().CreateGameObject("body", &car.transform());
            car.AddComponent<TrafficCar>();
            return car;
        };
        engine::GameObject& end = world().CreateGameObject("End");
        // The end lies far off so that no car arrives there and leaves the road by itself.
        end.transform().SetPosition({100000.0f, 0.0f, 0.0f});
        spawner.endPoint = &end.transform();
        world().EndBuild();
        return spawner;
    }
};

TEST_F(Traffic, RedThirtySecondsGreenTen) {
    TrafficSystem* lights = TrafficSystem::Instance();
    ASSERT_NE(lights, nullptr);
    std::vector<TrafficSystem::State> seen;
    // Subscribing before SetActive lets the list include the first Red as well.
    lights->OnTrafficLightChange.Subscribe([&](TrafficSystem::State s) { seen.push_back(s); });
    lights->SetActive();
    Frames(1);
    EXPECT_EQ(lights->state, TrafficSystem::State::Red);
    // At 60 frames a second this is 30 seconds, with two frames to spare for the change to arrive.
    Frames(30 * 60 + 2);
    EXPECT_EQ(lights->state, TrafficSystem::State::Green);
    Frames(10 * 60 + 2);
    EXPECT_EQ(seen, (std::vector<TrafficSystem::State>{TrafficSystem::State::Red, TrafficSystem::State::Green,
                                                       TrafficSystem::State::Red}));
}

TEST_F(Traffic, AFullRoadLosesTheTickAndEndingClearsEveryCar) {
    CarSpawner& spawner = MakeSpawner(2);
    ASSERT_EQ(spawner.inactiveCars.size(), 2u);
    EXPECT_EQ(spawner.inactiveCars[1]->gameObject().Name(), "car001");
    spawner.StartSpawn();
    // Two cars are in the pool, so the third call finds none and is dropped; no extra car is made.
    for (int i = 0; i < 3; ++i) spawner.Spawn();
    EXPECT_EQ(spawner.activeCars.size(), 2u);
    spawner.EndSpawn();
    EXPECT_TRUE(spawner.activeCars.empty());
    EXPECT_EQ(spawner.inactiveCars.size(), 2u);
    EXPECT_FALSE(spawner.inactiveCars[0]->gameObject().ActiveSelf());
}

TEST_F(Traffic, TheQueueNeverGoesNegativeAndABrakingCarGivesItsPlaceBack) {
    CarSpawner& spawner = MakeSpawner(3);
    spawner.StartSpawn();
    spawner.Spawn();
    spawner.Spawn();
    auto* first = spawner.activeCars[0]->gameObject().GetComponent<TrafficCar>();
    auto* second = spawner.activeCars[1]->gameObject().GetComponent<TrafficCar>();
    first->SetState(TrafficCar::State::Slowingdown);
    second->SetState(TrafficCar::State::Slowingdown);
    EXPECT_EQ(spawner.DistanceAdded(), 120);
    second->OnDeSpawn();
    EXPECT_EQ(spawner.DistanceAdded(), 60);
    // The first release gives back the last 60. Repeating it must leave the distance at 0 instead
    // of taking it to -60.
    for (int i = 0; i < 3; ++i) {
        first->SetState(TrafficCar::State::Speedingup);
        first->SetState(TrafficCar::State::Moving);
    }
    EXPECT_EQ(spawner.DistanceAdded(), 0);
}
