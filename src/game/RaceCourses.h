// The race courses and the races recorded on them. A course is a seed and a length: its pieces are
// drawn from the seed, so every runner on it meets the same track, and its finish line lies at its
// length in meters. The courses are Resources/Race/Courses.json; the bot's recorded races are
// shipped beside them (Resources/Race/<course>/*.json); the player's best races on a course are
// kept in the data folder (Races/<course>.json, one record a line, best first).
#pragma once

#include "game/InputRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lanebound {

struct RaceCourse {
    std::string id;
    std::string name;
    std::uint64_t seed = 0;
    int meters = 1200;
};

class RaceCourses {
public:
    // How many of the player's own races a course keeps.
    static constexpr int OWN_RACES_KEPT = 3;

    // The shipped courses (read once; a malformed file or row is logged and left out).
    static const std::vector<RaceCourse>& All();
    static const RaceCourse* Find(const std::string& id);
    // The bot's races shipped for the course, finished ones only.
    static std::vector<InputRecord> Shipped(const std::string& courseId);
    // The player's own best races on the course, best first.
    static std::vector<InputRecord> Own(const std::string& courseId);
    // Keeps a finished race among the player's best on its course; false when it was not kept
    // (unfinished, slower than those kept, or the file could not be written, which is logged).
    static bool KeepOwn(const InputRecord& record);
    // The two opponents for a race on the course: of the shipped and the player's own races, those
    // whose finish lies nearest the player's level (their best time on the course, or the middle
    // of the shipped times for a first race), fastest first.
    static std::vector<InputRecord> PickOpponents(const std::string& courseId, int count = 2);

    // Forgets the loaded courses (tests that change the files).
    static void Forget();
};

} // namespace lanebound
