// The application's persistent data folder (settings, save files) and the file helpers the game
// uses in it. Every path is relative and confined to the folder; the folder is created on demand.
#pragma once

#include "engine/scene/World.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder : public WorldService {
public:
    // Environment variable that moves the folder (tests, portable installs).
    static constexpr const char* ENV_VARIABLE = "LANEBOUND_DATA_DIR";

    // The folder to use: the configured one (--data-dir) if set, else $LANEBOUND_DATA_DIR if set,
    // else the platform's per-user data folder.
    static std::filesystem::path ResolveRoot(const std::string& configured);
    // The platform's per-user data folder for the game (Linux: $XDG_DATA_HOME/lanebound or
    // ~/.local/share/lanebound).
    static std::filesystem::path PlatformDefault();

    // Does not touch the disk; the folder is made by the first write or EnsureExists.
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return _root; }
    // Creates the folder when missing; false (logged) when that fails.
    bool EnsureExists();
    // The full path of a relative name inside the folder; empty (logged) when it would leave it.
    std::optional<std::filesystem::path> PathOf(std::string_view relative) const;

    // The whole file; empty when missing (silently) or unreadable or outside the folder (logged).
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view relative) const;
    std::optional<std::string> ReadText(std::string_view relative) const;
    // Replaces the file crash-safely (temp file, fsync, rename); false (logged) on failure, in
    // which case the old content is still there.
    bool WriteBytes(std::string_view relative, std::span<const std::uint8_t> bytes);
    bool WriteText(std::string_view relative, std::string_view text);
    bool Exists(std::string_view relative) const;
    // True when the file is gone afterwards (also when it never existed); false (logged) otherwise.
    bool Remove(std::string_view relative);
    // Names of the files (not folders) in a sub-folder ("" = the folder itself), sorted; leftovers
    // of interrupted writes are skipped.
    std::vector<std::string> List(std::string_view folder = {}) const;

private:
    std::filesystem::path _root;
};

} // namespace engine
