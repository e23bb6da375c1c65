// A run's inputs as the player gave them: every swipe and double tap with the frame of the run it
// reached the runner in, the course and seed the track was laid from, and where the run ended.
// It is small versioned text (docs/input-records.md), so a race can be run again by an opponent
// (a ghost) and a score can be checked by replaying it.
#pragma once

#include "player/SwipeDir.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanebound {

struct InputRecord {
    static constexpr int VERSION = 1;

    enum class Kind : char { Left = 'L', Right = 'R', Up = 'U', Down = 'D', DoubleTap = 'T', Sprint = 'S' };
    struct Input {
        int frame = 0; // frames since the run started (the intro's first frame is 1)
        Kind kind = Kind::Left;
        bool operator==(const Input&) const = default;
    };

    std::string mode = "race"; // "race" or "endless"
    std::string course;        // the race course's id; "endless" for an endless run
    std::uint64_t seed = 0;    // the course's seed (an endless run: the session's seed)
    int finishFrame = -1;      // the run frame the finish line was crossed on; -1: not finished
    int finishMs = -1;         // the race clock then, milliseconds
    std::string runner;        // the name an opponent's tag shows
    std::string character;     // the character it ran as
    std::vector<Input> inputs; // in frame order

    bool Finished() const { return finishFrame >= 0; }
    // The swipe's record kind; nullopt for None.
    static std::optional<Kind> KindOf(SwipeDir dir);
    static SwipeDir SwipeOf(Kind kind);

    // The record as one line of JSON.
    std::string ToText() const;
    // A record read back; nullopt with the reason in `error` for text that is not one (a newer
    // version, a bad field, inputs out of order or of an unknown kind).
    static std::optional<InputRecord> Parse(std::string_view text, std::string& error);
};

} // namespace lanebound
