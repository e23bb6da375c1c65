// One autoplaying invocation of the game: puts the bot into the loaded scene, steps frames until
// the game-time or run limit, measures every frame's CPU cost, the memory and the track's load,
// and writes the JSON report.
#pragma once

#include "bot/AutoplayBot.h"
#include "bot/MissionTally.h"
#include "bot/PowerupTally.h"
#include "bot/RaceTally.h"
#include "bot/RunRecorder.h"

#include "engine/scene/WeakRef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace lanebound {
class SpawnPool;
}

namespace lanebound {

class AutoplaySession {
public:
    struct Limits {
        float minutes = 0.0f; // game time; 0: no limit
        int runs = 0;         // finished runs; 0: no limit
        int frames = 0;       // 0: no limit
    };

    AutoplaySession(engine::Engine& engine, const AutoplayBot::Settings& settings, const Limits& limits);
    // The profile's clock goes back to the system clock.
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    // Runs one frame; false once a limit is reached or the platform asked to quit.
    bool Step();
    // Closes the run in progress and writes the report; false with a message when the file cannot be written.
    bool WriteReport(const std::string& path, std::string& error);
    // Closes the run still going (death "none"), so the records are final.
    void FinishRuns() { _recorder.Finish(); }
    // The report as JSON text.
    std::string ReportText();

    const RunRecorder& Recorder() const { return _recorder; }
    const AutoplayBot& Bot() const { return *_bot; }
    int Frames() const { return static_cast<int>(_frameCostUs.size()); }
    // CPU cost of each frame so far, microseconds: the whole frame, and the part of it the bot took
    // (the game's part is the difference).
    const std::vector<float>& FrameCostsUs() const { return _frameCostUs; }
    const std::vector<float>& BotCostsUs() const { return _botCostUs; }
    // Resident memory now and at its peak, kB.
    static long CurrentRssKb();
    static long PeakRssKb();
    // Resident memory sampled at each whole minute of game time.
    const std::vector<long>& RssByMinute() const { return _rssByMinute; }
    const PowerupTally& Powerups() const { return _powerups; }
    const MissionTally& Missions() const { return _missions; }
    const RaceTally& Races() const { return _races; }
    // Game time stood still too long (a pause nobody ends): the session stopped.
    bool Stalled() const { return _stalled; }

private:
    void Observe();

    engine::Engine& _engine;
    Limits _limits;
    AutoplayBot* _bot = nullptr;
    PowerupTally _powerups;
    MissionTally _missions;
    RaceTally _races;
    bool _racing = false;
    bool _raceOpened = false;
    void OpenTheRace();
    RunRecorder _recorder;
    std::vector<float> _frameCostUs;
    std::vector<float> _botCostUs;
    std::vector<long> _rssByMinute;
    std::vector<engine::WeakRef<SpawnPool>> _pools;
    int _laidPiecesMax = 0;
    int _pooledInUseMax = 0;
    bool _finished = false;
    static constexpr int STALL_FRAMES = 3600;
    static constexpr float BANK_WAIT_SECONDS = 60.0f;
    float _lastRunEndedAt = -1.0f;
    int _stillFrames = 0;
    float _lastGameTime = -1.0f;
    bool _stalled = false;
};

} // namespace lanebound
