// Points the engine's data folder (LANEBOUND_DATA_DIR) at a fresh temp folder while it lives, so
// settings and save files written by a test never reach the user's real data folder. Put it before
// EngineFixture in a fixture's base list so the engine starts with it:
//   class SaveTest : public testing_support::TempDataDir, public testing_support::EngineFixture {};
#pragma once

#include "support/TempFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

class TempDataDir {
public:
    static constexpr const char* VARIABLE = "LANEBOUND_DATA_DIR";

    TempDataDir() {
        if (const char* old = std::getenv(VARIABLE)) _previous = old;
        ::setenv(VARIABLE, dataDir().c_str(), 1);
    }
    ~TempDataDir() {
        if (_previous) ::setenv(VARIABLE, _previous->c_str(), 1);
        else ::unsetenv(VARIABLE);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& dataDir() const { return _folder.path(); }

private:
    TempFolder _folder;
    std::optional<std::string> _previous;
};

} // namespace testing_support
