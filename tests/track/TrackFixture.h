// Test support for the track: an engine on the null backends with stand-in links for the runner,
// the game and the profile, and helpers that make bare pieces.
#pragma once

#include "support/EngineFixture.h"

#include "track/EnvironmentSet.h"
#include "track/Track.h"
#include "track/TrackLinks.h"
#include "track/TrackPiece.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <map>
#include <string>
#include <vector>

namespace track_testing {

// A runner that is present from the start, in the middle lane at the origin. Its position and lane
// are read at each call, so a test moves it by assigning the fields.
struct FakeRunner : lanebound::TrackRunnerLink {
    bool Exists() const override { return true; }
    glm::vec3 Position() const override { return position; }
    int Lane() const override { return lane; }
    glm::vec3 position{0.0f};
    int lane = 1;
};

// Works both ways: a test sets flypack, speed and weights as input, and reads back the coins,
// counts, sounds and powerups that the track code reported. Sounds and powerups are kept in call
// order, while coins and counts are summed.
struct FakeGame : lanebound::TrackGameLink {
    bool IsInGame() const override { return true; }
    bool IsFlypackActive() const override { return flypack; }
    float CurrentSpeed() const override { return speed; }
    void AddCoins(int amount) override { coins += amount; }
    void Count(Counter counter, int amount) override { counts[counter] += amount; }
    void PlaySound(const std::string& sound, float pitch) override { sounds.push_back({sound, pitch}); }
    void AddPowerup(lanebound::PropType type) override { powerups.push_back(type); }
    // A type without an entry weighs 1, so all types are equally likely until a test sets weights,
    // and a weight of 0 can be set explicitly.
    int SpawnProbability(lanebound::PropType type) const override {
        auto it = weights.find(type);
        return it == weights.end() ? 1 : it->second;
    }
    bool flypack = false;
    float speed = 0.0f;
    int coins = 0;
    std::map<Counter, int> counts;
    std::vector<std::pair<std::string, float>> sounds;
    std::vector<lanebound::PropType> powerups;
    std::map<lanebound::PropType, int> weights;
};

// By default the tutorial is done, coins are not doubled, and none of the one silver chest
// container is filled.
struct FakeProfile : lanebound::TrackProfileLink {
    bool DoubleCoins() const override { return doubleCoins; }
    bool TutorialCompleted() const override { return tutorialCompleted; }
    int SilverChestCount() const override { return silverChests; }
    int SilverChestContainerCount() const override { return 1; }
    bool doubleCoins = false;
    bool tutorialCompleted = true;
    int silverChests = 0;
};

class TrackFixture : public testing_support::EngineFixture {
protected:
    // The links keep pointers to this fixture's own members, so they hold only as long as the
    // fixture lives. A test that sets another runner has to put this one back before its own goes
    // out of scope.
    TrackFixture() {
        lanebound::TrackLinks::SetRunner(&runner);
        lanebound::TrackLinks::SetGame(&game);
        lanebound::TrackLinks::SetProfile(&profile);
    }
    ~TrackFixture() override {
        engineInstance.reset();
        lanebound::TrackLinks::SetRunner(nullptr);
        lanebound::TrackLinks::SetGame(nullptr);
        lanebound::TrackLinks::SetProfile(nullptr);
    }

    // Opens no build of its own, so a caller may use it inside one, next to other objects that
    // should wake together.
    lanebound::Track& MakeTrack() {
        return world().CreateGameObject("Track").AddComponent<lanebound::Track>();
    }

    // A bare piece; set fields in `edit` before it wakes (it registers in its catalogue list then).
    template <typename F>
    lanebound::TrackPiece& MakePiece(const std::string& name, F edit) {
        // The length of 100 is set before edit runs, so edit can replace it. EndBuild comes last
        // because the piece wakes there and must find its final values.
        world().BeginBuild();
        engine::GameObject& o = world().CreateGameObject(name);
        auto& piece = o.AddComponent<lanebound::TrackPiece>();
        piece.zSize = 100.0f;
        edit(piece);
        world().EndBuild();
        return piece;
    }
    lanebound::TrackPiece& MakePiece(const std::string& name) {
        return MakePiece(name, [](lanebound::TrackPiece&) {});
    }

    FakeRunner runner;
    FakeGame game;
    FakeProfile profile;
};

} // namespace track_testing
