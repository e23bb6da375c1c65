// The helmet ride: what it costs, what the runner wears, when the next may start, what a crash
// leaves behind, and the magnet a helmet kind brings along.
#include "powerups/CharacterAttachmentCollection.h"
#include "powerups/CoinMagnet.h"
#include "powerups/FakePowerupGame.h"
#include "powerups/Helmet.h"
#include "powerups/PowerupGameLink.h"
#include "profile/GameDataInfo.h"

#include "support/EngineFixture.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"


namespace lanebound {
namespace {

// Times are in game seconds: a ride lasts 60 frames, and the magnet's 3 seconds must stay longer
// than a ride, because one case expects a magnet picked up first to outlive it.
constexpr float RIDE = 1.0f;
constexpr float MAGNET_TIME = 3.0f;
constexpr float FRAME = 1.0f / 60.0f;

class HelmetTest : public testing_support::EngineFixture {
protected:
    // The scene objects and the helmet's fields are set up between BeginBuild and EndBuild. The
    // collection is made only after that, since the first test expects it to know the helmet
    // before anything is added. The fake gets its collection before it is installed as the game
    // link.
    HelmetTest() {
        GameDataInfo::ReplaceWithFresh();
        // Only the helmet gets a time of its own; the magnet falls back to the fake's default,
        // MAGNET_TIME.
        fake.durations[PropType::helmet] = RIDE;
        world().BeginBuild();
        engine::GameObject& powerups = world().CreateGameObject("Powerups");
        helmet = &powerups.AddComponent<Helmet>();
        magnet = &powerups.AddComponent<CoinMagnet>();
        bone = &world().CreateGameObject("HelmetRoot");
        helmet->helmetRoot = bone;
        helmet->StartSound = "HelmetOn";
        helmet->CrashSound = "HelmetBurst";
        helmet->WaitForParticlesDelay = 0.2f;
        helmet->HelmetSelector = {{Helmets::HelmType::normal, "helmet_normal", {}},
                                  {Helmets::HelmType::titan, "helmet_titan", {HelmAbility::Magent, true}},
                                  {Helmets::HelmType::frost, "", {HelmAbility::Magent, false}}};
        world().EndBuild();
        Frames(1);
        collection = std::make_unique<CharacterAttachmentCollection>();
        fake.collection = collection.get();
        PowerupGameLink::Install(&fake);
        // Two helmets in stock, so a test can pay for one ride and still tell a refused second
        // ride from an empty stock.
        GameDataInfo::Instance().SetUpgradeAmount(PropType::helmet, 2);
    }
    // This body runs before the members are destroyed, so the link lets go of the fake while it
    // still exists.
    ~HelmetTest() override { PowerupGameLink::Uninstall(&fake); }

    // Adding 0.5 rounds to the nearest frame, so float error cannot drop one: 0.6 seconds gives 36
    // frames, and FRAME gives exactly one. In each step the engine frame comes first, then the
    // timers, then the collection.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            Frames(1);
            fake.Tick(FRAME);
            collection->Update();
        }
    }
    void Wear(Helmets::HelmType type) { GameDataInfo::Instance().SetCurrentHelmet(type); }
    int Stock() const { return GameDataInfo::Instance().GetUpgradeAmount(PropType::helmet); }
    // The model the runner wears now ("" when none).
    std::string Worn() const {
        engine::GameObject* helm = helmet->helm();
        // The bone is checked as well as the model, because a flight switches off the bone and
        // ActiveSelf tells only of an object's own switch.
        if (!bone->ActiveSelf() || !helm || !helm->ActiveSelf()) return "";
        return helm->GetComponent<engine::Renderer>()->mesh.model;
    }

    powerup_test::FakePowerupGame fake{MAGNET_TIME};
    Helmet* helmet = nullptr;
    CoinMagnet* magnet = nullptr;
    engine::GameObject* bone = nullptr;
    std::unique_ptr<CharacterAttachmentCollection> collection;
};

TEST_F(HelmetTest, ARideThatRunsOutPaysOneHelmetWearsItsModelAndLetsTheNextStartAtOnce) {
    EXPECT_EQ(collection->helmet(), helmet);
    std::vector<std::string> events;
    helmet->OnStartHelmet.Subscribe([&] { events.push_back("start"); });
    helmet->OnEndHelmet.Subscribe([&] { events.push_back("end"); });
    collection->Add(*helmet);
    Run(0.5f * RIDE);
    EXPECT_TRUE(helmet->isActive);
    EXPECT_EQ(Stock(), 1);
    EXPECT_EQ(Worn(), "helmet_normal");
    EXPECT_TRUE(fake.Heard("HelmetOn"));
    // 30 frames have passed and 36 more make 66, just beyond the 60 of the ride.
    Run(0.6f * RIDE);
    EXPECT_FALSE(helmet->isActive);
    EXPECT_FALSE(helmet->isInCooldown);
    EXPECT_EQ(Worn(), "");
    EXPECT_TRUE(fake.Heard("PowerDown"));
    // Compared before the second ride, which would add another start.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    // The next ride wears the kind equipped now.
    Wear(Helmets::HelmType::titan);
    collection->Add(*helmet);
    Run(FRAME);
    EXPECT_TRUE(helmet->isActive);
    EXPECT_EQ(Stock(), 0);
    EXPECT_EQ(Worn(), "helmet_titan");
}

TEST_F(HelmetTest, ACrashBurstsTheHelmetIntoItsCoolDownAndNoRideStartsMeanwhile) {
    collection->Add(*helmet);
    Run(0.2f * RIDE);
    // The crash is played by setting the stop flag; the ride reacts to it in the following frame.
    helmet->stop = CharacterAttachment::StopFlag::Stop;
    Run(FRAME);
    EXPECT_EQ(helmet->saves, 1);
    EXPECT_FALSE(helmet->isActive);
    EXPECT_TRUE(helmet->isInCooldown);
    EXPECT_EQ(Worn(), "");
    EXPECT_TRUE(fake.Heard("HelmetBurst"));
    EXPECT_FALSE(fake.Heard("PowerDown"));
    // Far longer than the 0.2 second particle delay, so the burst has left the collection while
    // the cool-down still holds.
    Run(3.0f);
    EXPECT_FALSE(collection->IsActive(*helmet)) << "the burst is over";
    collection->Add(*helmet);
    Run(FRAME);
    EXPECT_FALSE(helmet->isActive) << "cooling down";
    EXPECT_EQ(Stock(), 1) << "a ride that cannot start costs nothing";
    // After the reset, isAllowed alone is to keep the ride from starting.
    helmet->ResetState();
    helmet->isAllowed = false;
    collection->Add(*helmet);
    Run(FRAME);
    EXPECT_FALSE(helmet->isActive) << "not allowed";
    EXPECT_EQ(Stock(), 1);
}

TEST_F(HelmetTest, BackToTheMenuPutsTheHelmetAwayReadyForTheNextRun) {
    for (const bool inBurst : {false, true}) {
        SCOPED_TRACE(inBurst ? "during the burst" : "during the ride");
        helmet->ResetState();
        GameDataInfo::Instance().SetUpgradeAmount(PropType::helmet, 1);
        // Sounds are kept between passes, so they are emptied for the PowerDown check to cover
        // this pass only.
        fake.sounds.clear();
        collection->Add(*helmet);
        Run(0.2f * RIDE);
        if (inBurst) {
            helmet->stop = CharacterAttachment::StopFlag::Stop;
            // One frame is enough to enter the burst and stays well inside its 0.2 second delay.
            Run(FRAME);
        }
        collection->SetAllToStopImmediately();
        // A single update must finish the stop; no engine frame runs before the checks.
        collection->Update();
        EXPECT_FALSE(collection->IsActive(*helmet));
        EXPECT_FALSE(helmet->isActive);
        EXPECT_FALSE(helmet->isInCooldown);
        EXPECT_EQ(Worn(), "");
        EXPECT_FALSE(fake.Heard("PowerDown"));
    }
}

TEST_F(HelmetTest, AFlightHidesTheWornHelmetAndTheRideGoesOnAfterIt) {
    collection->Add(*helmet);
    Run(0.2f * RIDE);
    collection->PauseInFlypackMode();
    EXPECT_FALSE(bone->ActiveSelf());
    EXPECT_TRUE(helmet->isPause());
    collection->Continue();
    // Worn needs both the bone and the model switched on, so this also shows that the bone is
    // back.
    EXPECT_EQ(Worn(), "helmet_normal");
    EXPECT_TRUE(helmet->isActive);
}

// Titan carries the magnet: it runs for the ride, bound to it, and ends with it; a magnet picked
// up before keeps its own time. Frost names the ability but does not use the magnet.
TEST_F(HelmetTest, TheMagnetAbilityRunsTheCoinMagnetForTheRideOnly) {
    struct Case {
        const char* name;
        Helmets::HelmType kind;
        bool magnetPickedBefore;
        bool magnetDuringRide;
        bool magnetAfterRide;
    };
    for (const Case& c : {Case{"titan", Helmets::HelmType::titan, false, true, false},
                          Case{"titan over a picked magnet", Helmets::HelmType::titan, true, true, true},
                          Case{"frost", Helmets::HelmType::frost, false, false, false}}) {
        SCOPED_TRACE(c.name);
        // The picked magnet of the second case has run 63 frames, about 1.05 of its 3 seconds,
        // when that case ends. Without this stop it would still be running in the frost case,
        // which expects none.
        collection->SetAllToStopImmediately();
        collection->Update();
        helmet->ResetState();
        GameDataInfo::Instance().SetUpgradeAmount(PropType::helmet, 1);
        fake.picked = 0;
        Wear(c.kind);
        if (c.magnetPickedBefore) {
            collection->Add(*magnet);
            // The magnet gets a frame to start on its own timer before the helmet joins in.
            Run(FRAME);
        }
        collection->Add(*helmet);
        Run(0.5f * RIDE);
        EXPECT_EQ(magnet->IsActive(), c.magnetDuringRide);
        EXPECT_EQ(fake.picked, c.magnetPickedBefore ? 1 : 0) << "the helmet's magnet is not a pickup";
        // Together with the first half this is 62 frames, two past the end of the ride, while a
        // magnet picked up before still has nearly two seconds left.
        Run(0.5f * RIDE + 2.0f * FRAME);
        EXPECT_FALSE(helmet->isActive);
        EXPECT_FALSE(magnet->withHelmet);
        EXPECT_EQ(magnet->IsActive(), c.magnetAfterRide);
    }
}

} // namespace
} // namespace lanebound
