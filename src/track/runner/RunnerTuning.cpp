// Reading the runner's tuning from its JSON file.
#include "track/runner/RunnerTuning.h"

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <utility>

namespace lanebound {

namespace {

// Reads the named numbers of an object; a member that is no number is an error.
bool ReadNumbers(const nlohmann::json& j, std::initializer_list<std::pair<const char*, float*>> fields,
                 const std::string& where, std::string& error) {
    // A missing key leaves its field alone, and keys not listed are ignored. Fields read before a
    // bad one have already been written, so callers pass a copy.
    for (auto [key, field] : fields) {
        if (!j.contains(key)) continue;
        if (!j[key].is_number()) return (error = where + key + ": expected a number", false);
        *field = j[key].get<float>();
    }
    return true;
}

RunnerTuning FromFile(std::unique_ptr<engine::DataFile> file) {
    RunnerTuning tuning;
    // No file gives the built-in defaults, and no message is added at this point.
    if (!file) return tuning;
    std::string error;
    if (!RunnerTuning::Read(*file->data, tuning, error)) {
        engine::Log::Error(file->file + ": runner tuning: " + error + "; the defaults are used");
    }
    // After a failed read this still holds the defaults, because Read leaves its target alone on
    // failure.
    return tuning;
}

} // namespace

// Works in three stages: read into a copy, check the ranges, then hand the copy over. Members the
// file leaves out keep the values the caller passed in, so a file may name only what it changes.
bool RunnerTuning::Read(const nlohmann::json& j, RunnerTuning& tuning, std::string& error) {
    if (!j.is_object()) return (error = "expected an object", false);
    // With gravity 150 and a roll duration of 0, the copy takes 150 before the duration is
    // refused; the caller's tuning keeps its old gravity.
    RunnerTuning read = tuning;
    if (!ReadNumbers(j,
                     {{"gravity", &read.gravity},
                      {"jumpHeightNormal", &read.jumpHeightNormal},
                      {"verticalSpeed_jumpTolerance", &read.verticalSpeed_jumpTolerance},
                      {"verticalFallSpeedLimit", &read.verticalFallSpeedLimit},
                      {"characterChangeTrackLength", &read.characterChangeTrackLength},
                      {"rollDuration", &read.rollDuration}},
                     "", error))
        return false;
    // The body is optional as a whole and in each member, but if present it must be an object.
    if (j.contains("body")) {
        const nlohmann::json& body = j["body"];
        if (!body.is_object()) return (error = "body: expected an object", false);
        if (!ReadNumbers(body,
                         {{"radius", &read.body.radius},
                          {"height", &read.body.height},
                          {"rollingHeight", &read.body.rollingHeight},
                          {"rollingControllerCenterY", &read.body.rollingControllerCenterY},
                          {"rollingTriggerCenterY", &read.body.rollingTriggerCenterY}},
                         "body.", error))
            return false;
    }
    // Each of these divides the motion; none may be zero or negative.
    for (auto [key, value] : {std::pair{"gravity", read.gravity}, std::pair{"jumpHeightNormal", read.jumpHeightNormal},
                              std::pair{"characterChangeTrackLength", read.characterChangeTrackLength},
                              std::pair{"rollDuration", read.rollDuration}}) {
        // Written as a negated comparison so that a NaN is refused as well. The body sizes and the
        // two vertical speed limits are not checked for range.
        if (!(value > 0.0f)) return (error = std::string(key) + ": must be above 0", false);
    }
    // The only write to the caller's tuning, reached after every check has passed.
    tuning = read;
    return true;
}

// Differs from LoadFile only in where the text comes from; both share the same parsing result
// type, checks and fallback.
RunnerTuning RunnerTuning::Load(engine::World& world, std::string_view path) {
    return FromFile(engine::DataFile::Load(world, path));
}

RunnerTuning RunnerTuning::LoadFile(const std::string& path) {
    // Binary mode hands the bytes to the parser without line-end conversion.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error(path + ": runner tuning: cannot read the file; the defaults are used");
        return RunnerTuning{};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The path goes along with the text so that error messages can name the file.
    return FromFile(engine::DataFile::Parse(text.str(), path));
}

} // namespace lanebound
