// The timed power-ups on the attachment collection: their lives end with their timers, a second
// pickup restarts them, a run's intro and the way back to the menu stop them, paused ones stand still.
#include "powerups/CharacterAttachmentCollection.h"
#include "powerups/CoinMagnet.h"
#include "powerups/DoubleCoins.h"
#include "powerups/DoubleScore.h"
#include "powerups/FakePowerupGame.h"
#include "powerups/PowerupGameLink.h"
#include "profile/GameDataInfo.h"

#include "support/EngineFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <functional>

namespace lanebound {
namespace {

// Lifetime in seconds handed to the fake game for the power-ups. The tests state their run times
// as fractions of it, so 0.5 falls inside a life and 1.1 past its end.
constexpr float DURATION = 1.0f;
constexpr float FRAME = 1.0f / 60.0f;

// Counts its own steps; asks to pause during a flight like the helmet.
class CountingAttachment : public CharacterAttachment {
public:
    // Takes one step per resume and never finishes by itself, so a count that stands still means
    // the routine was not resumed.
    engine::Routine Begin() override {
        for (;;) {
            ++steps;
            co_yield engine::Routine::NextFrame;
        }
    }
    // Opts in to the flight pause, which the last test compares with double coins running on.
    bool ShouldPauseInFlypack() const override { return true; }
    int steps = 0;
};

class CharacterAttachmentCollectionTest : public testing_support::EngineFixture {
protected:
    // The components are built and the fake game is installed before the collection is created, so
    // it starts with both in place.
    CharacterAttachmentCollectionTest() {
        world().BeginBuild();
        engine::GameObject& object = world().CreateGameObject("Powerups");
        magnet = &object.AddComponent<CoinMagnet>();
        doubleCoins = &object.AddComponent<DoubleCoins>();
        doubleScore = &object.AddComponent<DoubleScore>();
        counting = &object.AddComponent<CountingAttachment>();
        world().EndBuild();
        PowerupGameLink::Install(&fake);
        collection = std::make_unique<CharacterAttachmentCollection>();
    }
    // The two score flags live in a process-wide singleton, so they are reset here; a test that
    // ended with one set would otherwise leak it into the next.
    ~CharacterAttachmentCollectionTest() override {
        PowerupGameLink::Uninstall(&fake);
        GameDataInfo::Instance().DoubleCoins = false;
        GameDataInfo::Instance().doubleScore = false;
    }

    void Run(float seconds) {
        // Adding a half rounds to the nearest frame, since a quotient just under a whole number
        // would lose a frame when truncated: 0.7 s gives 42 frames, 0.5 s gives 30.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            Frames(1);
            // Each step advances the engine, then the fake's clock, then the collection, so the
            // collection updates against the time just ticked.
            fake.Tick(FRAME);
            collection->Update();
        }
    }

    // Each timed kind with what a player sees while it runs.
    struct Kind {
        const char* name;
        CharacterAttachment* attachment;
        std::function<bool()> effectOn;
    };
    std::vector<Kind> Kinds() {
        // The magnet reports its own state, while the two doublers are read from the shared game
        // data. Each check is a callable, so it gives the value at the moment of asking.
        return {{"magnet", magnet, [this] { return magnet->IsActive(); }},
                {"double coins", doubleCoins, [] { return GameDataInfo::Instance().DoubleCoins.Get(); }},
                {"double score", doubleScore, [] { return GameDataInfo::Instance().doubleScore.Get(); }}};
    }

    // Declared before the collection, so it is destroyed after it.
    powerup_test::FakePowerupGame fake{DURATION};
    CoinMagnet* magnet = nullptr;
    DoubleCoins* doubleCoins = nullptr;
    DoubleScore* doubleScore = nullptr;
    CountingAttachment* counting = nullptr;
    std::unique_ptr<CharacterAttachmentCollection> collection;
};

TEST_F(CharacterAttachmentCollectionTest, EachPowerUpRunsForItsDurationThenPowersDown) {
    EXPECT_EQ(collection->CoinMagnet(), magnet);
    EXPECT_EQ(collection->DoubleCoins(), doubleCoins);
    EXPECT_EQ(collection->DoubleScore(), doubleScore);
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // Emptied for each kind, so the exact comparison below sees just this power-up's sounds.
        fake.sounds.clear();
        collection->Add(*kind.attachment);
        Run(0.5f * DURATION);
        EXPECT_TRUE(kind.effectOn());
        EXPECT_TRUE(collection->IsActive(*kind.attachment));
        // 30 + 36 = 66 frames since the pickup, past the 60 of a full life.
        Run(0.6f * DURATION);
        EXPECT_FALSE(kind.effectOn());
        EXPECT_FALSE(collection->IsActive(*kind.attachment));
        EXPECT_EQ(fake.sounds, std::vector<std::string>{"PowerDown"});
    }
    // The pickup count is not reset between kinds, so it adds up to one for each.
    EXPECT_EQ(fake.picked, 3);
}

TEST_F(CharacterAttachmentCollectionTest, ASecondPickupRestartsTheRunningPowerUpWithItsFullTime) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        collection->Add(*kind.attachment);
        Run(0.7f * DURATION);
        collection->Add(*kind.attachment);
        // Adding a running power-up again keeps its single entry instead of appending another.
        EXPECT_EQ(collection->Modifiers().size(), 1u);
        // Now 84 frames after the first pickup but only 42 after the second, so the effect lasts
        // only if the timer restarted.
        Run(0.7f * DURATION);
        EXPECT_TRUE(kind.effectOn()) << "the first pickup's time would have run out";
        Run(0.4f * DURATION);
        EXPECT_FALSE(kind.effectOn());
        // The list must be empty again before the next kind, or its check for a single entry would
        // fail.
        EXPECT_TRUE(collection->Modifiers().empty());
    }
}

TEST_F(CharacterAttachmentCollectionTest, ARunsIntroStopsEverythingAndFreesTheHelmetsMagnet) {
    magnet->withHelmet = true;
    collection->Add(*magnet);
    // 90 frames, half a life longer than a timed magnet would last.
    Run(1.5f * DURATION);
    EXPECT_TRUE(magnet->IsActive()) << "bound to the helmet, the magnet has no time of its own";
    collection->Add(*doubleCoins);
    collection->Add(*doubleScore);
    Run(0.2f * DURATION);
    // Drops earlier sounds, so what remains comes from the stop itself.
    fake.sounds.clear();
    collection->SetAllStop();
    // One update follows the stop request before the results are checked; no further engine frame
    // is run.
    collection->Update();
    EXPECT_FALSE(magnet->withHelmet);
    EXPECT_TRUE(collection->Modifiers().empty());
    for (const Kind& kind : Kinds()) EXPECT_FALSE(kind.effectOn()) << kind.name;
    // Double coins says it ended; double score and the magnet only do when their time ran out.
    EXPECT_EQ(fake.sounds, std::vector<std::string>{"PowerDown"});
}

TEST_F(CharacterAttachmentCollectionTest, BackToTheMenuStopsEverythingSilently) {
    for (const Kind& kind : Kinds()) collection->Add(*kind.attachment);
    Run(0.2f * DURATION);
    collection->SetAllToStopImmediately();
    collection->Update();
    EXPECT_TRUE(collection->Modifiers().empty());
    for (const Kind& kind : Kinds()) EXPECT_FALSE(kind.effectOn()) << kind.name;
    // Nothing cleared the list in this test, so the pickups and the 12 frames of running were
    // silent too.
    EXPECT_TRUE(fake.sounds.empty());
}

TEST_F(CharacterAttachmentCollectionTest, APowerUpPausedForAFlightStandsStill) {
    collection->Add(*counting);
    collection->Add(*doubleCoins);
    Run(0.1f);
    const int before = counting->steps;
    collection->PauseInFlypackMode();
    EXPECT_TRUE(counting->isPause());
    EXPECT_FALSE(doubleCoins->isPause()) << "double coins runs on through a flight";
    Run(0.5f);
    // Exact equality over 30 frames: even one resume during the pause would fail it.
    EXPECT_EQ(counting->steps, before);
    collection->Continue();
    Run(0.1f);
    EXPECT_GT(counting->steps, before);
}

} // namespace
} // namespace lanebound
