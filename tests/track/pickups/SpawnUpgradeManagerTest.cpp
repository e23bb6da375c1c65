// The power-up selection along a run: nothing before 250 m, spacing between power-ups, the
// mystery box held back when the chest stock is full, and the zero-weight corner.
#include "../TrackFixture.h"

#include "track/SpawnUpgrade.h"
#include "track/pickups/SpawnUpgradeManager.h"

using namespace lanebound;
using track_testing::TrackFixture;

// Moves one spot along the run and asks the SpawnUpgradeManager which of its six children stays.
// The manager is a single instance that remembers the last power-up between calls, so each test
// calls Reload before its first Choose. Changed weights must be in place before Reload, while the
// chest stock is read at each choice.
class PowerUpSpots : public TrackFixture {
protected:
    PowerUpSpots() {
        world().BeginBuild();
        engine::GameObject& o = world().CreateGameObject("Spot");
        spot = &o.AddComponent<SpawnUpgrade>();
        engine::GameObject** slots[] = {&spot->doubleScoreMultiplier, &spot->flypackPickup, &spot->doubleCoins,
                                        &spot->magnetBooster, &spot->mysteryBox, &spot->gem};
        const char* names[] = {"doubleScore", "flypack", "doubleCoins", "magnet", "mysteryBox", "gem"};
        // Slots and names run in parallel, so their order must match: entry 4 is mysteryBox in
        // both.
        for (int i = 0; i < 6; ++i) *slots[i] = &world().CreateGameObject(names[i], &o.transform());
        world().EndBuild();
    }

    // The kind kept at meter m, or "" when the spot stays empty.
    std::string Choose(float meters) {
        // A metre is 8 units, so 250 m lies at z 2000.
        spot->transform().SetPosition({0.0f, 0.0f, meters * 8.0f});
        std::vector<engine::GameObject*> kept;
        manager().PerformSelection(*spot, kept);
        return kept.empty() ? "" : kept.front()->Name();
    }

    SpawnUpgradeManager& manager() { return SpawnUpgradeManager::Instance(); }
    void Reload() {
        manager().LoadUpgradeData();
        manager().Restart();
    }

    SpawnUpgrade* spot = nullptr;
};

TEST_F(PowerUpSpots, NothingBefore250MetresThenSpacedBy300) {
    Reload();
    EXPECT_EQ(Choose(240.0f), "");
    EXPECT_NE(Choose(251.0f), "");
    // 500 m is past the start limit but only 249 m after the power-up at 251; 552 is 301 m after
    // it and passes.
    EXPECT_EQ(Choose(500.0f), "");
    EXPECT_NE(Choose(552.0f), "");
}

TEST_F(PowerUpSpots, FullChestStockKeepsTheMysteryBoxAway) {
    for (PropType t : {PropType::doubleMultiplier, PropType::flypack, PropType::doubleCoins, PropType::coinmagnet,
                       PropType::gem})
        game.weights[t] = 0;
    game.weights[PropType::sliverChest] = 1000;
    Reload();
    profile.silverChests = 5;
    std::map<std::string, int> seen;
    // Spots 310 m apart clear the 300 m spacing, so a missing box is due to the full stock and not
    // to the distance.
    for (int i = 0; i < 40; ++i) seen[Choose(300.0f + 310.0f * i)] += 1;
    EXPECT_EQ(seen.count("mysteryBox"), 0u);
    profile.silverChests = 0;
    EXPECT_EQ(Choose(300.0f + 310.0f * 41), "mysteryBox");
}

TEST_F(PowerUpSpots, WithEveryWeightZeroTheFirstCandidateIsChosen) {
    for (PropType t : {PropType::doubleMultiplier, PropType::flypack, PropType::doubleCoins, PropType::coinmagnet,
                       PropType::gem, PropType::sliverChest})
        game.weights[t] = 0;
    Reload();
    // With a weight total of zero there is nothing to draw by, and the choice falls to the first
    // slot.
    EXPECT_EQ(Choose(260.0f), "doubleScore");
    EXPECT_FALSE(spot->flypackPickup->ActiveSelf()) << "the other kinds are switched off";
}
