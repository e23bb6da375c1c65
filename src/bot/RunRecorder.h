// Keeps one record per run of the autoplaying session by listening to the game's own events: the
// run start, the runner's fatal hits, revives, the game-over statistics and the banking.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/WeakRef.h"

#include <string>
#include <vector>

namespace lanebound {

class Character;
class EndlessManager;
class GameStats;
class Revive;

class RunRecorder {
public:
    struct Run {
        int meters = 0;
        int score = 0;
        int coins = 0;
        int keys = 0;
        int pickups = 0;
        std::string death;     // cause of the last fatal hit; "none" for a run cut by the limits
        std::string piece;     // track piece the runner was on at that hit
        std::string obstacle;  // what the runner ran into, as far as the bot's eyes could tell
        int revives = 0;
        float seconds = 0.0f;  // game time from the start to the game-over
    };

    RunRecorder();
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Subscribes to the scene's runner, manager and revive (once they exist).
    void Attach();
    // Closes a run still going at the end of the session with death "none".
    void Finish();
    // What the runner ran into, told by the bot just before a hit.
    void SetLastObstacle(const std::string& name) { _lastObstacle = name; }

    const std::vector<Run>& Runs() const { return _runs; }
    int FinishedRuns() const { return _finished; }
    // Runs the game has banked into the profile (a few frames after their fatal hit).
    int BankedRuns() const { return _banked; }
    bool InRun() const { return _inRun; }
    // The run in progress (or the last one).
    const Run* Current() const { return _runs.empty() ? nullptr : &_runs.back(); }

private:
    void OnStarted();
    void OnGameOver(GameStats* stats);
    void Fill(Run& run, const GameStats* stats) const;

    std::vector<Run> _runs;
    int _finished = 0;
    int _banked = 0;
    bool _inRun = false;
    // A fatal hit ended the run; a revive takes it back, the next run start closes it for good.
    bool _dead = false;
    float _startTime = 0.0f;
    std::string _lastObstacle;
    engine::EventHandle _started = 0, _hit = 0, _over = 0, _banking = 0, _revived = 0;
    engine::WeakRef<Character> _character;
    engine::WeakRef<EndlessManager> _manager;
    engine::WeakRef<Revive> _revive;
};

} // namespace lanebound
