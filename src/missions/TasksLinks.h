// What the mission manager needs of the systems above it: the store of mission progress (the
// profile fills it) and a few facts of the run under way (the game fills it). Where no owner has
// set one, the store keeps everything in memory and the run link answers neutrally, so the
// missions count on their own (tests, tools).
#pragma once

#include <vector>

namespace lanebound {

// The stored state: the current set, the progress of its missions (entries 0-2) and of the
// achievements (entries 3 on), the completed-set count, and the silver chest a set may pay.
class TasksStore {
public:
    virtual ~TasksStore() = default;
    // -1 before the first set.
    virtual int CurrentMissionSet() const { return _set; }
    // Entries 0-2 from the set's progress (0 when absent), 3 on from the achievements'.
    virtual int GetCurrentTaskProgress(int index) const;
    virtual void SetCurrentTaskProgress(int index, int value);
    // When `set` differs: store it; with `resetProgress` the set's progress becomes `count` zeros;
    // the score multiplier changes with it.
    virtual void InitCurrentTaskSet(int set, int count, bool resetProgress);
    // Sets completed so far (read as CurrentMissionSet + 1 while still 0).
    virtual int taskCompletedSum();
    virtual void SetTaskCompletedSum(int sum) { _completedSum = sum; }
    // One silver chest into the stock.
    virtual void AddSilverChest() { ++_silverChests; }

    int silverChests() const { return _silverChests; }

private:
    int _set = -1;
    std::vector<int> _setProgress;
    std::vector<int> _achievementProgress;
    int _completedSum = 0;
    int _silverChests = 0;
};

// The run under way, as the mission manager reads and credits it.
class TasksRunLink {
public:
    virtual ~TasksRunLink() = default;
    // "PauseUI" is the top screen (a run left from the pause screen is abandoned, not finished).
    virtual bool PauseScreenOnTop() const { return false; }
    // Whole seconds since the runner last changed lane; the clock then starts again.
    virtual int TakeSecondsInOneLane() { return 0; }
    // One more chest picked up in this run (a completed set's chest counts as one).
    virtual void AddRunChestPickup() {}
    // Of double score, coin magnet, double coins and flypack, how many this run has not picked up
    // (4 outside a run).
    virtual int PowerupKindsNotPickedUp() const { return 4; }
};

class TasksLinks {
public:
    static TasksStore& Store();
    static TasksRunLink& Run();
    // Not owned; nullptr goes back to the default.
    static void SetStore(TasksStore* store);
    static void SetRun(TasksRunLink* link);
};

} // namespace lanebound
