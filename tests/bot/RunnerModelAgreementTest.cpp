// The runner as the autoplaying player's planner and the piece checker predict it, against the
// real runner stepped in a real scene: a jump, a roll and a lane change, frame by frame from the
// frame the game makes the move.
#include "bot/AutoplayBot.h"
#include "bot/MovePlanner.h"
#include "bot/TrackView.h"
#include "player/RunnerScene.h"
#include "track/catalogue/PassabilityChecker.h"

#include "engine/input/Input.h"
#include "engine/scene/Component.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace lanebound::runner_test {
namespace {

// Frames followed after the move: the longest of the three (the jump) is over well before.
constexpr int FRAMES = 70;
// The real body stands on the ground through its controller's skin; the models stand on it exactly.
constexpr float HEIGHT_TOLERANCE = 0.1f;
// Lane coordinates come back from world x.
constexpr float LANE_TOLERANCE = 0.001f;

struct Seen {
    float y = 0.0f;    // above the height the move started from
    float lane = 0.0f; // lane coordinate of the body's world x
    bool rolling = false;
};

struct MoveCase {
    const char* name;
    SwipeDir swipe;
    const char* event; // what the runner raises in the frame it makes the move
    MovePlanner::Move planned;
    const char* checked;
};

// The first frame at or after `from` where `over` holds, or -1.
template <typename Over>
int FirstFrame(int frames, int from, Over over) {
    for (int k = from; k < frames; ++k)
        if (over(k)) return k;
    return -1;
}

class RunnerModelAgreement : public ::testing::TestWithParam<MoveCase> {
protected:
    float LaneOf(const Character& c) const { return c.Position().x / RunnerScene::LANE + 1.0f; }

    RunnerScene scene;
};

TEST_P(RunnerModelAgreement, PlannerAndCheckerFollowTheRealRunner) {
    const MoveCase& m = GetParam();
    Character& c = *scene.character;
    scene.StartRun();
    scene.Record();
    ASSERT_TRUE(scene.Until([&] { return c.IsGrounded.Get() && c.trackMovement == 0 && !c.IsRolling(); }));

    // The runner as the planner sees it just before the frame that makes the move.
    MovePlanner::Runner before;
    scene.SwipeStart(m.swipe);
    for (int i = 0; i < 10 && !scene.log.Has(m.event); ++i) {
        before.z = c.Position().z;
        before.lanePosition = LaneOf(c);
        before.targetLane = c.trackIndexTarget;
        before.y = c.Position().y;
        before.verticalSpeed = c.verticalSpeed;
        before.grounded = c.IsGrounded.Get();
        before.speed = c.speed()->currentSpeed;
        scene.Frames(1);
    }
    ASSERT_TRUE(scene.log.Has(m.event)) << m.name << ": the game never made the move";
    std::vector<Seen> real;
    for (int k = 0; k < FRAMES; ++k) {
        if (k > 0) scene.Frames(1);
        real.push_back({c.Position().y - before.y, LaneOf(c), c.IsRolling()});
    }
    ASSERT_FALSE(scene.game->IsDead());

    MovePlanner::Tuning tuning;
    tuning.runner = c.tuning;
    tuning.latencyFrames = 0;
    tuning.horizon = static_cast<float>(FRAMES + 1) / 60.0f;
    std::vector<MovePlanner::Frame> planned;
    MovePlanner().Simulate(TrackView(), before, tuning, m.planned, MovePlanner::Move::None, 0, &planned);
    ASSERT_GE(planned.size(), real.size());

    PassabilityRules rules;
    rules.runner = c.tuning;
    const PassabilityChecker::PlayedMove checked = PassabilityChecker::Play(m.checked, before.speed, rules);
    const int checkedFrames = static_cast<int>(checked.z.size()) - 1;
    ASSERT_LT(checkedFrames, FRAMES);

    // The checker plays the move until it is over; the planner plays on.
    for (int k = 0; k < FRAMES; ++k) {
        const Seen& r = real[static_cast<std::size_t>(k)];
        const MovePlanner::Frame& p = planned[static_cast<std::size_t>(k)];
        EXPECT_NEAR(p.y - before.y, r.y, HEIGHT_TOLERANCE) << m.name << ", planner, frame " << k;
        if (k >= checkedFrames) continue;
        const auto at = static_cast<std::size_t>(k + 1);
        EXPECT_NEAR(checked.y[at], r.y, HEIGHT_TOLERANCE) << m.name << ", checker, frame " << k;
        EXPECT_NEAR(checked.lane[at], r.lane - before.lanePosition, LANE_TOLERANCE) << m.name << ", checker, frame " << k;
    }

    // The same frame ends the move for the runner and the checker; the planner may see a roll
    // end and a lane reached one frame early, never late.
    if (m.planned == MovePlanner::Move::Jump) {
        const int landed = FirstFrame(FRAMES, 1, [&](int k) { return real[static_cast<std::size_t>(k)].y <= HEIGHT_TOLERANCE; });
        ASSERT_GT(landed, 0);
        EXPECT_EQ(checkedFrames - 1, landed) << "the checker's landing";
    }
    if (m.planned == MovePlanner::Move::Roll) {
        const int stood = FirstFrame(FRAMES, 0, [&](int k) { return !real[static_cast<std::size_t>(k)].rolling; });
        const int plannedStood = FirstFrame(FRAMES, 0, [&](int k) { return !planned[static_cast<std::size_t>(k)].rolling; });
        ASSERT_GT(stood, 0);
        EXPECT_EQ(checkedFrames - 1, stood) << "the checker's roll";
        EXPECT_TRUE(plannedStood == stood || plannedStood == stood - 1) << "planner " << plannedStood << ", runner " << stood;
    }
    if (m.planned == MovePlanner::Move::Right) {
        const float target = before.lanePosition + 1.0f;
        const auto reached = [&](float lane) { return lane >= target - LANE_TOLERANCE; };
        const int arrived = FirstFrame(FRAMES, 0, [&](int k) { return reached(real[static_cast<std::size_t>(k)].lane); });
        const int plannedArrived = FirstFrame(FRAMES, 0, [&](int k) { return reached(planned[static_cast<std::size_t>(k)].lanePosition); });
        ASSERT_GT(arrived, 0);
        EXPECT_TRUE(plannedArrived == arrived || plannedArrived == arrived - 1)
            << "planner " << plannedArrived << ", runner " << arrived;
        // Between, the planner's body is where the runner's is, or one frame further on.
        for (int k = 0; k + 1 < FRAMES; ++k) {
            const float p = planned[static_cast<std::size_t>(k)].lanePosition;
            EXPECT_GE(p, real[static_cast<std::size_t>(k)].lane - LANE_TOLERANCE) << "planner, frame " << k;
            EXPECT_LE(p, real[static_cast<std::size_t>(k + 1)].lane + LANE_TOLERANCE) << "planner, frame " << k;
        }
    }
}

// Swipes from its Update as the bot does: in the bot's place in the frame, with a one-frame drag.
struct BotLikeSwiper : engine::Component {
    glm::vec2 drag{0.0f};
    bool armed = false;
    void Awake() override { SetUpdateOrder(AutoplayBot::UPDATE_ORDER); }
    void Update() override {
        if (!armed) return;
        armed = false;
        world().Get<engine::Input>().InjectSwipe(RunnerScene::CENTRE, RunnerScene::CENTRE + drag, 1);
    }
};

// The planner's latency puts the first step of each move on the frame the runner makes it for a
// swipe made where the bot makes it, neither early nor late.
TEST(PlannerLatency, TheBotsSwipeIsMadeOnTheFrameThePlannerPlaysIt) {
    struct Case {
        glm::vec2 drag;
        MovePlanner::Move planned;
    };
    for (const Case& m : {Case{{0, 150}, MovePlanner::Move::Jump}, Case{{150, 0}, MovePlanner::Move::Right}}) {
        RunnerScene scene;
        Character& c = *scene.character;
        auto& swiper = scene.world().CreateGameObject("Swiper").AddComponent<BotLikeSwiper>();
        scene.StartRun();
        ASSERT_TRUE(scene.Until([&] { return c.IsGrounded.Get() && c.trackMovement == 0 && !c.IsRolling(); }));
        swiper.drag = m.drag;
        swiper.armed = true;
        // The runner as the bot sees it in the frame it swipes, before the runner's step.
        MovePlanner::Runner before;
        before.z = c.Position().z;
        before.lanePosition = c.Position().x / RunnerScene::LANE + 1.0f;
        before.targetLane = c.trackIndexTarget;
        before.y = c.Position().y;
        before.speed = c.speed()->currentSpeed;
        MovePlanner::Tuning tuning;
        tuning.runner = c.tuning;
        tuning.horizon = 12.0f / 60.0f;
        std::vector<MovePlanner::Frame> planned;
        MovePlanner().Simulate(TrackView(), before, tuning, m.planned, MovePlanner::Move::None, 0, &planned);
        // Simulated frame k is the runner's step k frames after the one the bot swipes in (0: that one).
        // The first frame the body leaves its height or its lane.
        const auto moved = [&](float y, float lane) {
            return y - before.y > HEIGHT_TOLERANCE || std::abs(lane - before.lanePosition) > LANE_TOLERANCE;
        };
        int real = -1, model = -1;
        for (int k = 0; k < static_cast<int>(planned.size()); ++k) {
            scene.Frames(1);
            const MovePlanner::Frame& p = planned[static_cast<std::size_t>(k)];
            if (real < 0 && moved(c.Position().y, c.Position().x / RunnerScene::LANE + 1.0f)) real = k;
            if (model < 0 && moved(p.y, p.lanePosition)) model = k;
        }
        ASSERT_GE(real, 0) << "the runner never made move " << static_cast<int>(m.planned);
        EXPECT_EQ(model, real) << "move " << static_cast<int>(m.planned);
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, RunnerModelAgreement,
                         ::testing::Values(MoveCase{"jump", SwipeDir::Up, "Jump", MovePlanner::Move::Jump, "jump"},
                                           MoveCase{"roll", SwipeDir::Down, "Roll", MovePlanner::Move::Roll, "roll"},
                                           MoveCase{"lane change", SwipeDir::Right, "ChangeTrack(Right)",
                                                    MovePlanner::Move::Right, "right"}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

} // namespace
} // namespace lanebound::runner_test
