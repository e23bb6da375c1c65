/*
 * Writes a Layers.json into a temporary folder, lets ApplyProjectLayerNames read it through a
 * ResourceLibrary, then checks the returned count, the log and the shared layer names. Those names
 * outlive a single test, so the fixture resets them both before and after each one.
 */
#include "engine/app/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerNames.h"
#include "engine/resources/ResourceLibrary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class ProjectSettingsTest : public ::testing::Test {
protected:
    ProjectSettingsTest() { engine::LayerNames::Shared().ResetToDefaults(); }
    ~ProjectSettingsTest() override { engine::LayerNames::Shared().ResetToDefaults(); }

    void WriteLayers(const std::string& text) {
        std::filesystem::create_directories(folder.path() / "ProjectSettings");
        std::ofstream(folder.path() / "ProjectSettings" / "Layers.json") << text;
    }

    testing_support::TempFolder folder;
};

TEST_F(ProjectSettingsTest, NamesTheListedLayersAndSkipsBadEntries) {
    WriteLayers(R"({"layers": {"8": "HitBounceOnly", "16": "Structure", "40": "TooHigh", "x": "NoNumber"}})");
    engine::ResourceLibrary resources(folder.path().string());
    engine::LogCapture log;
    // Only 8 and 16 count: 40 is out of range and "x" is not a number. A bad entry costs only
    // itself, and layers not listed, such as Default at 0, keep their names.
    EXPECT_EQ(engine::ApplyProjectLayerNames(resources), 2);
    EXPECT_EQ(engine::LayerNames::Shared().NameToLayer("HitBounceOnly"), 8);
    EXPECT_EQ(engine::LayerNames::Shared().NameToLayer("Structure"), 16);
    EXPECT_EQ(engine::LayerNames::Shared().NameToLayer("Default"), 0);
    EXPECT_TRUE(log.ContainsText("layer \"40\" skipped"));
    EXPECT_TRUE(log.ContainsText("layer \"x\" skipped"));
}

TEST_F(ProjectSettingsTest, MalformedOrMissingFileLeavesTheBuiltInNames) {
    engine::ResourceLibrary empty(folder.path().string());
    EXPECT_EQ(engine::ApplyProjectLayerNames(empty), 0);

    WriteLayers("{ not json");
    engine::ResourceLibrary resources(folder.path().string());
    engine::LogCapture log;
    EXPECT_EQ(engine::ApplyProjectLayerNames(resources), 0);
    EXPECT_TRUE(log.ContainsText("layer names unchanged"));
    // -1 means that no layer has the name, so nothing was applied from the broken file.
    EXPECT_EQ(engine::LayerNames::Shared().NameToLayer("HitBounceOnly"), -1);
}

} // namespace
