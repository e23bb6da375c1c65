// The race run's manager: it lays the race's course (its own seeded track with the finish line at
// the course's length), runs the intro ("BeginRun"), starts the race clock, ends the race at the
// finish line with the white flash and hands over to the result screen; it keeps the two
// opponents (ghosts replaying recorded races) and this race's results.
#pragma once

#include "game/BaseGameManager.h"
#include "game/InputRecord.h"
#include "game/RaceCourses.h"

#include "engine/core/Event.h"
#include "engine/scene/WeakRef.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace lanebound {

class RacePlayer;

// An opponent's race data: the recorded race its body replays.
struct SingleRaceHandleData {
    std::shared_ptr<const InputRecord> record;
};

class RaceManager : public BaseGameManager {
public:
    // One runner's line of the results, fastest first.
    struct Result {
        std::string name;
        std::string character;
        int finishMs = 0;
        bool mine = false;
    };

    // The scene's race manager, found on first use and cached.
    static RaceManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Chooses the course (unless one is set) and lays it: the track drawn from the course's seed,
    // the shared random source seeded from it, the finish line at its length.
    void StartNewGame() override;
    //   step 1     wait a frame, then end
    engine::Routine TopMenu() override;
    //   step 1       statistics reset; wait a frame
    //   step 2       "BeginRun" cross-faded in; its length counted down frame by frame
    //   last step    opponents restarted, the race clock started, the running state current
    engine::Routine Intro() override;
    // The runner crossed the finish line: the race ends (once).
    void HandleFinishRace();
    // Back to the menu without a result.
    void HandleCancelRace();
    //   interstitial requested; three frames; the result screen
    engine::Routine DelayGameOverScreen() override;
    // Id 0 is opponent 1, any other opponent 2.
    void SetOtherCharacter(RacePlayer* body, SingleRaceHandleData data, int id);
    // Forgets both opponents' data, destroys their bodies, takes the finish line and the course away.
    void ClearOtherCharacter();
    void Restart() {}

    // The course of the next race: set before StartNewGame to race on it, else one is chosen.
    void SetCourse(const RaceCourse& course) { _nextCourse = course; }
    // The course the next race runs on: the one set, else the shipped courses in turn.
    std::optional<RaceCourse> NextCourse() const;
    const RaceCourse* Course() const { return _course ? &*_course : nullptr; }
    // z of the course's finish line.
    float FinishZ() const;
    RacePlayer* Character1() const;
    RacePlayer* Character2() const;
    // The results of the last finished race (empty before one).
    const std::vector<Result>& Results() const { return _results; }
    // The player's record of the last finished race.
    const InputRecord& LastRecord() const { return _lastRecord; }
    bool Finished() const { return _finished; }
    // The race's coins, banked into the profile at the finish.
    int CoinsBanked() const { return _coinsBanked; }
    // Races started in this session (also chooses the next course in turn).
    int RacesStarted() const { return _racesStarted; }

    // Scene references.
    engine::GameObject* finishLine = nullptr;

    SingleRaceHandleData player1;
    SingleRaceHandleData player2;
    engine::WeakRef<RacePlayer> character1;
    engine::WeakRef<RacePlayer> character2;

    // A race ended at the finish line; its results are ready.
    inline static engine::Event<> OnRaceFinished;

private:
    engine::Routine FinishRace();
    void CollectResults();

    std::optional<RaceCourse> _nextCourse;
    std::optional<RaceCourse> _course;
    std::vector<Result> _results;
    InputRecord _lastRecord;
    bool _finished = false;
    int _racesStarted = 0;
    int _coinsBanked = 0;
    // The shared source's draw from before the race, given back after it.
    std::uint64_t _sharedAfterRace = 0;
    engine::EventHandle _finishHandle = 0;
};

} // namespace lanebound
