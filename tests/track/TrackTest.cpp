// The assembler: the laid window ahead of and behind the runner, the no-repeat draw, environment
// changes, the tutorial piece and the order in which a laid piece comes alive.
#include "TrackFixture.h"

#include "track/RandomizerHold.h"
#include "track/TrackObject.h"
#include "track/TrackPieceController.h"

#include <algorithm>
#include <set>
#include <tuple>

using namespace lanebound;
using track_testing::TrackFixture;

namespace {

// Builds small catalogues of pieces and checks which ones a Track lays, where they lie, and when
// their objects wake or go. Tests that use a Track make the pieces, call Restart and then lay; the
// tests of the draw ask a TrackPieceController directly. Pieces are told apart by object name, so
// names within a test must differ. EnvironmentSet is static state shared with the Track, so tests
// that depend on it set it after Restart. Switching a piece's objects on is spread over later
// frames, so checks on it must run Frames first.
struct Recorder : engine::Component {
    std::vector<std::string>* log = nullptr;
    void OnEnable() override {
        // The log is null until the test assigns it, which happens after AddComponent has
        // returned; an enable before that is ignored.
        if (log) log->push_back(gameObject().Name());
    }
};

// Keeps its first child on the first walk, its second on the next.
struct TakeTurns : Randomizer {
    int walks = 0;
    // The post-increment makes walk 0 keep child 0, walk 1 child 1 and walk 2 child 0 again, so a
    // test knows which laying made which choice.
    void PerformRandomizer(std::vector<engine::GameObject*>& objects) override { KeepOnly(DirectChildren(), walks++ % 2, objects); }
};

std::vector<std::string> Names(const std::vector<TrackPiece*>& pieces) {
    std::vector<std::string> out;
    for (TrackPiece* p : pieces) out.push_back(p->gameObject().Name());
    return out;
}

} // namespace

class TrackLaying : public TrackFixture {
protected:
    // n flight pieces of 500 units.
    void MakeFlightPieces(int n) {
        for (int i = 0; i < n; ++i) {
            MakePiece("flight" + std::to_string(i), [](TrackPiece& p) {
                // With a minimum of 1000000 and an active maximum of -1 no z satisfies both
                // limits, which keeps these pieces out of the ordinary draw.
                p.zMinimum = 1000000.0f;
                p.zMaximumActive = true;
                p.zMaximum = -1.0f;
                p.zSize = 500.0f;
            });
        }
    }
};

TEST_F(TrackLaying, LaysAheadAndRecyclesOnlyPiecesFarBehind) {
    Track& track = MakeTrack();
    std::map<std::string, int> deactivations;
    // The window at z 2500 reaches from 400 to about 3200, some 28 pieces of 100 units, so 40
    // leave enough to draw from without a repeat.
    for (int i = 0; i < 40; ++i) {
        const std::string name = "p" + std::to_string(i);
        MakePiece(name, [&](TrackPiece& p) {
            auto& marker = world().CreateGameObject("marker", &p.transform()).AddComponent<TrackObject>();
            marker.OnDeactivate.Subscribe([&deactivations, name] { deactivations[name] += 1; });
        });
    }
    track.Restart();
    // Deactivations up to and including Restart are forgotten; the count below covers the laying
    // alone.
    deactivations.clear();
    track.LayTrackPieces(0.0f);
    // Laying goes 700 units ahead of the runner: seven pieces of 100 from z 0.
    EXPECT_EQ(track.trackPieceZ, 700.0f);
    ASSERT_EQ(track.ActiveTrackPieces().size(), 7u);

    track.LayTrackPieces(2500.0f);
    EXPECT_GE(track.trackPieceZ, 3200.0f);
    // Pieces ending before z 500 are gone; the one ending exactly at 500 stays.
    EXPECT_EQ(track.ActiveTrackPieces().front()->transform().Position().z, 400.0f);
    // The pieces at 0, 100, 200 and 300 end by 400, more than 2000 behind the runner. The map
    // counts distinct names, so four entries mean four different pieces.
    EXPECT_EQ(deactivations.size(), 4u);
    const auto names = Names(track.ActiveTrackPieces());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a piece laid twice";
}

TEST_F(TrackLaying, NeverLaysAPieceThatIsStillOnTheTrack) {
    Track& track = MakeTrack();
    for (int i = 0; i < 40; ++i) MakePiece("p" + std::to_string(i));
    track.Restart();
    // A step of 37 does not divide the piece length of 100, so the calls fall at changing offsets
    // within a piece. Some 200 pieces are laid from 40, so pieces must come back into the draw
    // several times.
    for (float z = 0.0f; z < 20000.0f; z += 37.0f) {
        track.LayTrackPieces(z);
        const auto names = Names(track.ActiveTrackPieces());
        ASSERT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "at z " << z;
    }
}

TEST_F(TrackLaying, RestartParksEveryPieceBelowTheTrackAtItsOwnX) {
    Track& track = MakeTrack();
    for (int i = 0; i < 20; ++i) {
        // Each piece gets its own x, from 200 up to 4000, so that a shared parking place would
        // show.
        MakePiece("p" + std::to_string(i), [i](TrackPiece& p) { p.transform().SetPosition({200.0f * (i + 1), -1000.0f, 0.0f}); });
    }
    track.Restart();
    track.LayTrackPieces(0.0f);
    TrackPiece* laid = track.ActiveTrackPieces().back();
    const float parkedX = laid->ParkingX();
    EXPECT_EQ(laid->transform().Position(), glm::vec3(0.0f, 0.0f, 600.0f));
    // Restart moves the piece back to its own x and down to y -1000 but leaves z at 600, where it
    // was laid.
    track.Restart();
    // Pieces laid at the same z in different runs must not wait on top of each other.
    EXPECT_EQ(laid->transform().Position(), glm::vec3(parkedX, -1000.0f, 600.0f));
    EXPECT_TRUE(track.ActiveTrackPieces().empty());
}

TEST_F(TrackLaying, ZMaximumCountsAsAllowedOnlyWhenMovingForward) {
    MakePiece("capped", [](TrackPiece& p) {
        p.zMaximumActive = true;
        p.zMaximum = 500.0f;
    });
    TrackPieceController controller;
    controller.Initialize(500.0f);
    // Initialize at exactly zMaximum leaves the piece out, while MoveForward to the same 500 lets
    // it in. The boundary value therefore depends on which call reached it.
    EXPECT_FALSE(controller.CanDeliver());
    controller.MoveForward(500.0f);
    EXPECT_TRUE(controller.CanDeliver());
}

TEST_F(TrackLaying, WeightsShareTheDraws) {
    MakePiece("heavy", [](TrackPiece& p) { p.probability = 3; });
    MakePiece("light", [](TrackPiece& p) { p.probability = 1; });
    MakePiece("never", [](TrackPiece& p) { p.probability = 0; });
    TrackPieceController controller;
    controller.Initialize(0.0f);
    std::map<std::string, int> draws;
    // Nothing is laid between draws, so the same piece may come up again each time and the counts
    // show the weights alone.
    for (int i = 0; i < 8000; ++i) draws[controller.GetRandomActive()->gameObject().Name()] += 1;
    EXPECT_EQ(draws.count("never"), 0u);
    // Weights 3 and 1 give about 6000 and 2000 of the 8000 draws. The margin of 0.3 is close to
    // four standard deviations of that ratio, so chance rarely breaks it.
    EXPECT_NEAR(static_cast<double>(draws["heavy"]) / draws["light"], 3.0, 0.3);
}

TEST_F(TrackLaying, EnvironmentChangeLaysTheOldEndThenTheNewStart) {
    Track& track = MakeTrack();
    for (int i = 0; i < 12; ++i) {
        MakePiece("p" + std::to_string(i), [&](TrackPiece& p) {
            p.zSize = 1000.0f;
            world().CreateGameObject("Dressing", &p.transform()).AddComponent<RandomizerHold>().tp = &p;
        });
    }
    const auto fixed = [&](const std::string& name) {
        return &MakePiece(name, [](TrackPiece& p) {
            p.zSize = 50.0f;
            p.noRandom = true;
        });
    };
    track.pairs.resize(2);
    track.pairs[0].endPiece = fixed("end0");
    track.pairs[1].startPiece = fixed("start1");
    track.Restart();
    // Table entries 0 and 1: environment 0 for the first 5000 units, then environment 1.
    EnvironmentSet::startIndex = 0;
    EnvironmentSet::nextIndex = 0;
    track.LayTracksUpTo(0.0f, 6200.0f, false);
    const auto names = Names(track.ActiveTrackPieces());
    ASSERT_GE(names.size(), 9u);
    // Six ordinary pieces start at 0 to 5000: the one starting exactly at the 5000 limit is still
    // laid in the old environment. The change follows at 6000 with end0, then start1 at 6050, each
    // 50 long, so the next ordinary piece starts at 6100.
    EXPECT_EQ(track.ActiveTrackPieces()[5]->transform().Position().z, 5000.0f);
    EXPECT_EQ(names[6], "end0");
    EXPECT_EQ(names[7], "start1");
    EXPECT_EQ(track.ActiveTrackPieces()[8]->transform().Position().z, 6100.0f);
    EXPECT_EQ(EnvironmentSet::CalcNextIndex(), 1);
}

TEST_F(TrackLaying, AStartInATrainEnvironmentSwitchesToTheTrainCatalogue) {
    Track& track = MakeTrack();
    MakePiece("plain", [&](TrackPiece& p) {
        world().CreateGameObject("Dressing", &p.transform()).AddComponent<RandomizerHold>().tp = &p;
    });
    for (int i = 0; i < 10; ++i) MakePiece("train" + std::to_string(i), [](TrackPiece& p) { p.isTrain = true; });
    track.Restart();
    // Start offset 5 begins at table slot 10, which holds 4: environment 0 with trains.
    EnvironmentSet::startIndex = 5;
    EnvironmentSet::curIndex = 4;
    EnvironmentSet::nextIndex = 4;
    track.LayTrackPieces(0.0f);
    EXPECT_TRUE(EnvironmentSet::willTrain);
    const auto names = Names(track.ActiveTrackPieces());
    EXPECT_EQ(names.front(), "plain");
    // The first piece is skipped because it is the plain one; rfind with position 0 tests whether
    // the name starts with "train".
    EXPECT_TRUE(std::all_of(names.begin() + 1, names.end(), [](const std::string& n) { return n.rfind("train", 0) == 0; }));
}

TEST_F(TrackLaying, TutorialComesFirstAndIsDroppedWithoutDeactivation) {
    Track& track = MakeTrack();
    for (int i = 0; i < 30; ++i) MakePiece("p" + std::to_string(i));
    int tutorialDeactivations = 0;
    TrackPiece& tutorial = MakePiece("tutorial", [&](TrackPiece& p) {
        p.noRandom = true;
        p.isTutorial = true;
        // The checkpoints are listed with the farther one first, so the lookup must go by z and
        // not by list order: 45 has passed only 20, while 70 has passed both and gets 60.
        p.CheckPoints = {{1, 60.0f}, {0, 20.0f}};
        world().CreateGameObject("t", &p.transform()).AddComponent<TrackObject>().OnDeactivate.Subscribe([&] {
            ++tutorialDeactivations;
        });
    });
    track.tutorial = true;
    track.tutorialTrackPiece = &tutorial;
    track.Restart();
    tutorialDeactivations = 0;
    track.LayTrackPieces(0.0f);
    EXPECT_EQ(track.ActiveTrackPieces().front(), &tutorial);
    EXPECT_TRUE(track.IsRunningOnTutorialTrack());
    EXPECT_EQ(track.GetLastCheckPoint(45.0f), 20.0f);
    EXPECT_EQ(track.GetLastCheckPoint(70.0f), 60.0f);
    track.LayTrackPieces(2500.0f);
    EXPECT_EQ(std::count(track.ActiveTrackPieces().begin(), track.ActiveTrackPieces().end(), &tutorial), 0);
    // Unlike an ordinary piece left behind, the tutorial goes from the list without its
    // TrackObject hearing OnDeactivate.
    EXPECT_EQ(tutorialDeactivations, 0);
    EXPECT_EQ(track.GetLastCheckPoint(45.0f), 0.0f);
}

// A restart forgets the last run's tutorial: with the tutorial switched off the next run is an
// ordinary one, however far the tutorial had gone.
TEST_F(TrackLaying, ARestartWithTheTutorialOffLeavesTheTutorialTrack) {
    Track& track = MakeTrack();
    for (int i = 0; i < 30; ++i) MakePiece("p" + std::to_string(i));
    TrackPiece& tutorial = MakePiece("tutorial", [](TrackPiece& p) {
        p.noRandom = true;
        p.isTutorial = true;
        p.CheckPoints = {{0, 20.0f}};
    });
    track.tutorial = true;
    track.tutorialTrackPiece = &tutorial;
    track.Restart();
    track.LayTrackPieces(0.0f);
    ASSERT_TRUE(track.IsRunningOnTutorialTrack());

    track.tutorial = false;
    track.Restart();
    // The state must be gone as soon as Restart returns; it is checked again after laying, so that
    // laying does not bring it back.
    EXPECT_FALSE(track.IsRunningOnTutorialTrack());
    track.LayTrackPieces(0.0f);
    EXPECT_FALSE(track.IsRunningOnTutorialTrack());
    EXPECT_EQ(std::count(track.ActiveTrackPieces().begin(), track.ActiveTrackPieces().end(), &tutorial), 0);
    EXPECT_EQ(track.GetLastCheckPoint(45.0f), 0.0f);
}

TEST_F(TrackLaying, LayerSixteenWakesFirstThenNearestFirstOneTrackObjectPerFrame) {
    Track& track = MakeTrack();
    std::vector<std::string> enabled, activated;
    TrackPiece& piece = MakePiece("piece", [&](TrackPiece& p) {
        p.noRandom = true;
        for (auto [name, z, layer] : {std::tuple{"far", 50.0f, 0}, std::tuple{"structure", 80.0f, 16},
                                      std::tuple{"near", 5.0f, 0}}) {
            engine::GameObject& o = world().CreateGameObject(name, &p.transform());
            o.transform().SetLocalPosition({0.0f, 0.0f, z});
            o.SetLayer(layer);
            o.AddComponent<Recorder>().log = &enabled;
            // A lambda cannot capture a structured binding before C++20, and the loop variable
            // ends with its turn, so each lambda keeps its own copy of the name.
            const std::string label = name;
            o.AddComponent<TrackObject>().OnActivate.Subscribe([&activated, label] { activated.push_back(label); });
            o.SetActive(false);
        }
    });
    track.Restart();
    track.LayTrackPiece(piece, false);
    EXPECT_TRUE(enabled.empty()) << "the walk switches nothing on in its own frame";
    Frames(1);
    // All three are switched on within one frame: layer 16 first although it is farthest at z 80,
    // then the others by distance, 5 before 50.
    EXPECT_EQ(enabled, (std::vector<std::string>{"structure", "near", "far"}));
    Frames(1);
    // Activation follows distance alone and ignores the layer. After two frames only the object at
    // 5 has had its turn; two more frames bring those at 50 and 80.
    EXPECT_EQ(activated, (std::vector<std::string>{"near"}));
    Frames(2);
    EXPECT_EQ(activated, (std::vector<std::string>{"near", "far", "structure"}));
}

// The menu lays the track and a run lays it again at once: the first laying, still switching its
// choice on over the frames, must not bring it back beside the second one's (two environments'
// land on top of each other, coins of both).
TEST_F(TrackLaying, APieceLaidAgainBeforeItCameAliveShowsOnlyTheNewChoice) {
    Track& track = MakeTrack();
    TrackPiece& piece = MakePiece("piece", [&](TrackPiece& p) {
        engine::GameObject& choice = world().CreateGameObject("Choice", &p.transform());
        choice.AddComponent<TakeTurns>();
        for (const char* name : {"first", "second"}) world().CreateGameObject(name, &choice.transform());
    });
    track.Restart();
    track.LayTrackPiece(piece, false);
    // No frame runs between the two layings, so the first one's switching on is still pending when
    // the second walk picks the other child.
    track.LayTrackPiece(piece, false);
    Frames(5);
    const engine::Transform* choice = piece.transform().Find("Choice");
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(choice->Find("first")->gameObject().ActiveSelf()) << "the first laying's choice came back";
    EXPECT_TRUE(choice->Find("second")->gameObject().ActiveSelf());
}

TEST_F(TrackLaying, RunningOutOfFlightPiecesStopsTheFlightSequence) {
    Track& track = MakeTrack();
    MakeFlightPieces(3);
    MakePiece("ground");
    TrackPiece& landing = MakePiece("landing", [](TrackPiece& p) { p.noRandom = true; });
    track.jetpackLandingPiece = &landing;
    track.Restart();
    track.LayTrackPieces(0.0f);
    // Capturing starts after the ordinary laying, so the messages checked below come from the
    // flight.
    engine::LogCapture log;
    const float toLanding = track.LayJetpackPieces(0.0f, 5000.0f);
    EXPECT_EQ(track.ActiveTrackPieces().back(), &landing);
    // Three flight pieces, then the ordinary piece at the head of the list (wrong, and said so).
    EXPECT_EQ(toLanding, 700.0f + 1500.0f + 100.0f);
    EXPECT_TRUE(log.ContainsText("Illegal TrackChunk used in jetpack mode. Index=3 Name : ground"));
    EXPECT_TRUE(log.ContainsText("Not enough flight pieces"));
    // Only the three flight pieces count towards the offset, 3 x 500; the 700 already laid and the
    // 100 of the ground piece do not.
    EXPECT_EQ(EnvironmentSet::offset, 1500.0f);
}

// A second flight right after a landing lays the same landing piece again while it is still on the
// track: it leaves its last place first, so its objects are never active twice (coins piled on
// coins, each pair touching, every frame) and it is on the track once.
TEST_F(TrackLaying, APieceLaidAgainWhileOnTheTrackLeavesItsLastPlaceFirst) {
    Track& track = MakeTrack();
    MakeFlightPieces(3);
    int activations = 0, deactivations = 0;
    TrackPiece& landing = MakePiece("landing", [&](TrackPiece& p) {
        p.noRandom = true;
        auto& coins = world().CreateGameObject("coins", &p.transform()).AddComponent<TrackObject>();
        coins.OnActivate.Subscribe([&] { ++activations; });
        coins.OnDeactivate.Subscribe([&] { ++deactivations; });
    });
    track.jetpackLandingPiece = &landing;
    track.Restart();
    activations = deactivations = 0;
    // This first flight of 1400 units fits in the three pieces of 500, so it does not run short as
    // a flight of 5000 would.
    track.LayJetpackPieces(0.0f, 1400.0f);
    Frames(5);
    ASSERT_EQ(activations, 1);
    const float firstZ = landing.transform().Position().z;

    track.LayJetpackPieces(firstZ, 1400.0f);
    // Checked before any frame runs: the old place is given up inside the laying call itself, not
    // later with the new activation.
    EXPECT_EQ(deactivations, 1) << "the landing piece left its first place";
    Frames(5);
    EXPECT_EQ(activations, 2);
    EXPECT_GT(landing.transform().Position().z, firstZ);
    const auto& laid = track.ActiveTrackPieces();
    EXPECT_EQ(std::count(laid.begin(), laid.end(), &landing), 1);
}
