/*
 * Loads the course list and the recorded races, and chooses opponents from them. Courses are read
 * once into a cache, while race records are read from their files on each call. Shipped and Own
 * both return finished races of the asked course sorted by time, and KeepOwn and PickOpponents
 * depend on that order.
 */
#include "game/RaceCourses.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace lanebound {

namespace {

constexpr const char* COURSES_FILE = "Race/Courses.json";

// The optional tells "not read yet" from "read and empty", so a missing or malformed file is not
// read again until Forget.
std::optional<std::vector<RaceCourse>>& Loaded() {
    static std::optional<std::vector<RaceCourse>> courses;
    return courses;
}

std::vector<RaceCourse> ReadCourses() {
    std::vector<RaceCourse> courses;
    const std::optional<std::string> text = engine::Resources::LoadText(COURSES_FILE);
    if (!text) return courses;
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.contains("courses") || !json["courses"].is_array()) {
        engine::Log::Error(std::string(COURSES_FILE) + ": not a list of courses; no race can start");
        return courses;
    }
    int row = 0;
    for (const nlohmann::json& entry : json["courses"]) {
        ++row;
        try {
            RaceCourse course;
            course.id = entry.at("id").get<std::string>();
            course.name = entry.value("name", course.id);
            course.seed = entry.at("seed").get<std::uint64_t>();
            course.meters = entry.at("meters").get<int>();
            // The throw lands in the catch below, so a bad row is left out without losing the
            // others: 49 meters is refused, 50 is kept.
            if (course.id.empty() || course.meters < 50 || course.meters > 100000) throw std::runtime_error("id empty or meters out of 50..100000");
            courses.push_back(course);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(COURSES_FILE) + ": course " + std::to_string(row) + " left out (" + e.what() + ")");
        }
    }
    return courses;
}

// One record a line; lines that are not records are logged and skipped.
std::vector<InputRecord> ReadLines(const std::string& text, const std::string& source) {
    std::vector<InputRecord> records;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Blank lines are passed over without a warning but still counted, so the number in a
        // warning matches the line in the file.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string error;
        if (std::optional<InputRecord> record = InputRecord::Parse(line, error)) {
            records.push_back(std::move(*record));
        } else {
            engine::Log::Warning(source + ":" + std::to_string(number) + ": race record skipped (" + error + ")");
        }
    }
    return records;
}

engine::DataFolder* Folder() {
    engine::World* world = engine::World::Current();
    return world ? world->FindService<engine::DataFolder>() : nullptr;
}

std::string OwnFile(const std::string& courseId) { return "Races/" + courseId + ".json"; }

bool Faster(const InputRecord& a, const InputRecord& b) { return a.finishMs < b.finishMs; }

} // namespace

const std::vector<RaceCourse>& RaceCourses::All() {
    if (!Loaded()) Loaded() = ReadCourses();
    return *Loaded();
}

// The pointer leads into the cached list and is valid until Forget clears it; null means no course
// has this id.
const RaceCourse* RaceCourses::Find(const std::string& id) {
    for (const RaceCourse& course : All()) {
        if (course.id == id) return &course;
    }
    return nullptr;
}

void RaceCourses::Forget() { Loaded().reset(); }

std::vector<InputRecord> RaceCourses::Shipped(const std::string& courseId) {
    std::vector<InputRecord> records;
    for (const std::string& path : engine::Resources::ListFiles("Race/" + courseId)) {
        const std::optional<std::string> text = engine::Resources::LoadText(path);
        if (!text) continue;
        for (InputRecord& record : ReadLines(*text, path)) {
            // A record naming another course is dropped even if it lies in this course's folder,
            // since its inputs belong to a different track.
            if (record.course == courseId && record.Finished()) records.push_back(std::move(record));
        }
    }
    std::stable_sort(records.begin(), records.end(), Faster);
    return records;
}

std::vector<InputRecord> RaceCourses::Own(const std::string& courseId) {
    std::vector<InputRecord> records;
    engine::DataFolder* folder = Folder();
    if (!folder) return records;
    const std::optional<std::string> text = folder->ReadText(OwnFile(courseId));
    if (!text) return records;
    for (InputRecord& record : ReadLines(*text, OwnFile(courseId))) {
        if (record.course == courseId && record.Finished()) records.push_back(std::move(record));
    }
    std::stable_sort(records.begin(), records.end(), Faster);
    return records;
}

// With 60000, 61000 and 62000 ms kept, a new 61000 goes in at index 2 and the 62000 drops out. A
// new 62000 would land at index 3, past the limit, and is refused before anything is written.
bool RaceCourses::KeepOwn(const InputRecord& record) {
    if (!record.Finished() || record.course.empty()) return false;
    std::vector<InputRecord> kept = Own(record.course);
    // After those as fast or faster: an equal time does not push an older race out.
    const auto place = std::find_if(kept.begin(), kept.end(), [&record](const InputRecord& r) { return r.finishMs > record.finishMs; });
    if (place - kept.begin() >= OWN_RACES_KEPT) return false;
    kept.insert(place, record);
    if (kept.size() > static_cast<std::size_t>(OWN_RACES_KEPT)) kept.resize(OWN_RACES_KEPT);
    std::string text;
    for (const InputRecord& r : kept) text += r.ToText() + "\n";
    engine::DataFolder* folder = Folder();
    // The whole file is rewritten with the merged list, so lines that Own skipped do not survive a
    // save.
    return folder && folder->WriteText(OwnFile(record.course), text);
}

std::vector<InputRecord> RaceCourses::PickOpponents(const std::string& courseId, int count) {
    std::vector<InputRecord> own = Own(courseId);
    std::vector<InputRecord> pool = Shipped(courseId);
    int level = 0;
    if (!own.empty()) {
        level = own.front().finishMs;
    } else if (!pool.empty()) {
        // The shipped races are sorted, so this index is the middle one: the third of five, or the
        // slower of the middle two of four. With no races at all the level is unused.
        level = pool[pool.size() / 2].finishMs;
    }
    pool.insert(pool.end(), own.begin(), own.end());
    // Orders by distance from the level. At level 60000, times of 55000, 59000, 61500 and 60000
    // become 60000, 59000, 61500, 55000, and a count of 2 keeps the first two. The player's own
    // best has distance 0, so it leads unless a shipped race has the same time; on ties the stable
    // sort puts shipped races first.
    std::stable_sort(pool.begin(), pool.end(), [level](const InputRecord& a, const InputRecord& b) {
        return std::abs(a.finishMs - level) < std::abs(b.finishMs - level);
    });
    if (static_cast<int>(pool.size()) > count) pool.resize(static_cast<std::size_t>(count));
    // The chosen races go back to order of time; a pool smaller than the count is returned whole.
    std::stable_sort(pool.begin(), pool.end(), Faster);
    return pool;
}

} // namespace lanebound
