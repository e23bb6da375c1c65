// Writes a short report when the game dies of a fatal signal (version, seed, the phase of the
// last frames, a stack trace) into the data folder, and tells the next launch where it is.
// The handler does only async-signal-safe work: the text is formatted by hand from what was
// prepared at start-up and noted each frame.
#pragma once

#include "engine/app/FramePhase.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace lanebound {

class CrashReporter : public engine::FrameListener {
public:
    // The marker a crashed session leaves in the data folder: the path of its report.
    static constexpr const char* MARKER = "last-crash";
    // How many frames' phases a report lists.
    static constexpr int FRAMES_KEPT = 8;

    // Installs the handlers of SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT; reports go into
    // dataFolder (made now when missing). Once per process.
    static void Install(const std::filesystem::path& dataFolder, std::uint64_t seed);
    // Notes the phase of the frame now running ("top-menu", "running", ...: a string that lives
    // as long as the process).
    static void NoteFrame(int frame, const char* phase);
    // The report a crashed session left and no launch has announced yet: its path (the marker is
    // removed, so it is told once), or empty.
    static std::string TakeLastReport(const std::filesystem::path& dataFolder);

    // As a frame listener (Input phase): notes each frame with the phase phaseOf gives.
    explicit CrashReporter(const char* (*phaseOf)()) : _phaseOf(phaseOf) {}
    void OnFramePhase(engine::FramePhase phase) override;

private:
    const char* (*_phaseOf)();
};

} // namespace lanebound
