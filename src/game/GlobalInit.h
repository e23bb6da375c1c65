// Start-up, once per process: connects the platform SDK, loads every data table, applies the
// sound option, prepares the profile at the first launch and stays alive across scene loads.
// It saves the profile when the application quits. The loading scene carries it; the game scene
// carries one too, so a game scene opened directly still starts up (a second one removes itself).
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace lanebound {

class GlobalInit : public engine::Component {
public:
    static constexpr const char* COPY_MARKER_KEY = "CopyStreamingToPersistent";
    // Share of the loading bar the first-launch file copy stands for.
    static constexpr float CopyCountRate = 0.1f;

    void Awake() override;
    void OnApplicationQuit() override;

    bool Copying() const { return isCopying; }

    // Start-up has run in this process.
    inline static bool hasExcuted = false;
    // Forgets that start-up ran, that the loading finished and the profile in memory, as a new
    // process would (tests and benchmarks launch many times in one process).
    static void ForgetLaunch();
    // Scene data ("delete"): forget the copy marker at start.
    bool deleteCopyMarker = false;

private:
    // The first launch on this profile: install date, first-open flag, the first character counted.
    static void FirstLaunch();
    // Nothing to copy on the desktop: one frame, then done.
    engine::Routine MoveStreamingToPersistentDataPath();

    bool isCopying = false;
};

} // namespace lanebound
