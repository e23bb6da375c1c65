// Reading the runner's movement tuning: the shipped file, members left out, and files that are
// wrong, which leave the tuning as it was and say which member is wrong in which file.
#include "track/runner/RunnerTuning.h"

#include "engine/core/Log.h"

#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace lanebound;

// Reads tuning from JSON in two ways: Read merges parsed JSON into an existing tuning and reports
// through its result and an error text, while LoadFile returns a tuning and reports through the
// log. A LogCapture is therefore created before each LoadFile. In both ways one wrong member
// rejects the whole input.
TEST(RunnerTuning, TheShippedFileReadsCleanly) {
    engine::LogCapture log;
    RunnerTuning::LoadFile(std::string(LANEBOUND_RESOURCES_DIR) + "/Tuning/Runner.json");
    for (const engine::LogEntry& entry : log.entries) ADD_FAILURE() << entry.text;
}

TEST(RunnerTuning, MembersLeftOutKeepTheirValues) {
    RunnerTuning tuning;
    // A value other than the default shows that Read keeps what the tuning held and does not reset
    // missing members.
    tuning.rollDuration = 0.7f;
    std::string error;
    ASSERT_TRUE(RunnerTuning::Read(nlohmann::json::parse(R"({"gravity": 150, "body": {"radius": 2.5}})"), tuning, error))
        << error;
    EXPECT_EQ(tuning.gravity, 150.0f);
    EXPECT_EQ(tuning.body.radius, 2.5f);
    EXPECT_EQ(tuning.rollDuration, 0.7f);
    EXPECT_EQ(tuning.body.height, RunnerTuning{}.body.height);
}

TEST(RunnerTuning, AWrongMemberIsNamedAndChangesNothing) {
    struct Case {
        const char* json;
        const char* named;
    };
    // The second case puts a valid jump height of 25 before a roll duration of 0, so a Read that
    // stored members as it went would leave 25 behind. A nested member is named by its path,
    // body.height.
    const Case cases[] = {
        {R"({"gravity": "high"})", "gravity"},
        {R"({"jumpHeightNormal": 25, "rollDuration": 0})", "rollDuration"},
        {R"({"characterChangeTrackLength": -30})", "characterChangeTrackLength"},
        {R"({"body": [3, 12]})", "body"},
        {R"({"body": {"height": true}})", "body.height"},
        {R"([200, 20])", "object"},
    };
    for (const Case& c : cases) {
        RunnerTuning tuning;
        std::string error;
        EXPECT_FALSE(RunnerTuning::Read(nlohmann::json::parse(c.json), tuning, error)) << c.json;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.json << ": " << error;
        EXPECT_EQ(tuning.jumpHeightNormal, RunnerTuning{}.jumpHeightNormal) << c.json;
    }
}

TEST(RunnerTuning, ABadFileLogsItsNameAndGivesTheDefaults) {
    testing_support::TempFolder folder;
    const std::string malformed = (folder.path() / "Malformed.json").string();
    const std::string wrong = (folder.path() / "Wrong.json").string();
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before it is read.
    std::ofstream(malformed) << R"({"gravity": 150,)";
    std::ofstream(wrong) << R"({"gravity": 150, "rollDuration": "long"})";
    for (const std::string& file : {malformed, wrong, (folder.path() / "Missing.json").string()}) {
        engine::LogCapture log;
        const RunnerTuning tuning = RunnerTuning::LoadFile(file);
        // Wrong.json holds a valid gravity of 150, which must not get through next to the bad
        // duration.
        EXPECT_EQ(tuning.gravity, RunnerTuning{}.gravity) << file;
        ASSERT_FALSE(log.entries.empty()) << file;
        EXPECT_EQ(log.entries.front().level, engine::LogLevel::Error);
        EXPECT_TRUE(log.ContainsText(file)) << log.entries.front().text;
    }
}
