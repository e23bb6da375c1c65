// Moving trains meet the runner at their root point whatever the runner's speed, stopping
// trains brake over the last 500 units, and a deactivated train leaves nothing behind.
#include "TrackFixture.h"

#include "track/MovingTrain.h"
#include "track/TrackObject.h"

#include "engine/physics/BoxCollider.h"

using namespace lanebound;
using track_testing::TrackFixture;

// Places trains with their root at z = 1000, moves the runner by hand and runs one frame so each
// train updates its body. The checks then compare the body's distance from the root with the
// runner's, and look at the braking ratio, the list of active trains and the root collider.
class Trains : public TrackFixture {
protected:
    // A negative stopAt makes a train that never brakes; 0 already counts as a stopping distance.
    MovingTrain& MakeTrain(float speed, int stopAt = -1) {
        world().BeginBuild();
        engine::GameObject& root = world().CreateGameObject("MovingTrain");
        root.transform().SetPosition({0.0f, 0.0f, 1000.0f});
        root.AddComponent<engine::BoxCollider>().SetSize({16.0f, 28.0f, 60.0f});
        world().CreateGameObject("Body", &root.transform());
        root.AddComponent<TrackObject>();
        auto& train = root.AddComponent<MovingTrain>();
        // Set before EndBuild, so the train has its speed and stop values when the build
        // completes.
        train.speed = speed;
        if (stopAt >= 0) {
            train.willStop = true;
            train.distanceWhenStop = stopAt;
        }
        world().EndBuild();
        return train;
    }
    float BodyToRoot(MovingTrain& t) { return t.train->Position().z - t.transform().Position().z; }
};

TEST_F(Trains, BodyAndRunnerReachTheRootTogether) {
    MovingTrain& fast = MakeTrain(1.0f);
    MovingTrain& still = MakeTrain(0.0f);
    runner.position.z = 700.0f;
    fast.trackObject()->Activate();
    still.trackObject()->Activate();
    Frames(1);
    // The runner is 300 units short of the root, and the offset is that distance times the speed:
    // 300 for speed 1, 0 for speed 0.
    EXPECT_FLOAT_EQ(BodyToRoot(fast), 300.0f);
    EXPECT_FLOAT_EQ(BodyToRoot(still), 0.0f);
    for (float z : {850.0f, 990.0f, 1000.0f}) {
        runner.position.z = z;
        Frames(1);
        EXPECT_FLOAT_EQ(BodyToRoot(fast), 1000.0f - z);
    }
    EXPECT_EQ(MovingTrain::ActiveTrains().size(), 2u);
}

TEST_F(Trains, AStoppingTrainBrakesOverTheLast500UnitsAndStays) {
    MovingTrain& train = MakeTrain(1.0f, 100);
    runner.position.z = 0.0f;
    train.trackObject()->Activate();
    // The stop point is 1000 - 100 = 900, so braking starts at 400. At 650 the ratio is (900 -
    // 650) / 500 = 0.5.
    const std::vector<std::pair<float, float>> ratios{{400.0f, 1.0f}, {650.0f, 0.5f}, {900.0f, 0.0f}};
    for (auto [z, ratio] : ratios) {
        runner.position.z = z;
        Frames(1);
        EXPECT_NEAR(train.curSpeed, ratio, 1e-4) << "runner at " << z;
    }
    EXPECT_TRUE(train.hasStopped);
    // Position 500 lies inside the braking stretch again, so a train that had not latched its stop
    // would move off the root.
    runner.position.z = 500.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(BodyToRoot(train), 0.0f) << "at rest it stays, even if the runner goes back";
}

TEST_F(Trains, DeactivatedTrainsAreHiddenAndForgotten) {
    MovingTrain& train = MakeTrain(1.0f);
    train.trackObject()->Activate();
    train.trackObject()->Deactivate();
    EXPECT_TRUE(MovingTrain::ActiveTrains().empty());
    // The body is parked 100 units below its root.
    EXPECT_EQ(train.train->LocalPosition(), glm::vec3(0.0f, -100.0f, 0.0f));
    EXPECT_FALSE(train.Enabled());
}

TEST_F(Trains, TheRootColliderIsSqueezedByTheTrainSpeed) {
    MovingTrain& train = MakeTrain(1.0f);
    // The length of 60 is halved at speed 1, already before activation. Centred at 15.5, the box
    // spans 0.5 to 30.5 from the root.
    EXPECT_FLOAT_EQ(train.trainCollider->Size().z, 30.0f);
    EXPECT_FLOAT_EQ(train.trainCollider->Center().z, 15.5f);
}
