// Redundant save files: a payload is written to numbered slot files ("<path>.0" … "<path>.4"),
// each holding a SHA-1 digest of a fixed secret and the payload, and read back from the newest
// copy that passes its check. Every slot is replaced crash-safely, and each save overwrites only
// the slots after the newest, so the last good copy survives a crash at any moment.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace lanebound {

class SaveSlots {
public:
    static constexpr const char* WRITE_FAILED = "All attempts to write failed";
    static constexpr const char* ALL_CORRUPT = "File is corrupt along with all redundant files";
    // No profile comes near this; a larger file is refused without being read.
    static constexpr std::uintmax_t MAX_SLOT_BYTES = 1u << 20;
    // A copy that failed while no other copy could be used is renamed to its name plus this (then
    // ".1", ".2", … when taken), so no later save can overwrite what the player may still need.
    static constexpr const char* SET_ASIDE_SUFFIX = ".bad";
    // Takes a verified payload into use, or throws to refuse it; the copy then counts as failed.
    using PayloadUse = std::function<void(std::span<const std::uint8_t>)>;

    // A save or load that could not be done; what() is the message to log.
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // No file of the path exists at all.
    struct NotFound : Failure {
        using Failure::Failure;
    };

    // One slot file's bytes: digest length (int32 LE), SHA-1(secret ‖ payload), payload length, payload.
    static std::vector<std::uint8_t> EncodeSlot(std::span<const std::uint8_t> payload, std::string_view secret);
    // The payload of one slot file's bytes when they are complete, hold nothing after the payload
    // and the digest matches; none for anything else (short, foreign, corrupt, trailing bytes).
    // Never reads past the bytes given.
    static std::optional<std::vector<std::uint8_t>> DecodeSlot(std::span<const std::uint8_t> file, std::string_view secret);

    // Writes `data` into redundancy + 1 slots after the newest (slot numbers wrap at `slots`); with
    // redundancy < 1 and slots < 1 into the path itself. A slot that cannot be written is skipped
    // for the next one round the rotation, never the newest copy. Looks up only the slot names, so
    // the folder's other files cost nothing. Throws Failure (WRITE_FAILED, the folder and the
    // system's reason) when none was written, std::invalid_argument("path") for an empty path.
    static void Save(const std::filesystem::path& path, std::span<const std::uint8_t> data, std::string_view secret,
                     int redundancy, int slots);
    // The payload of the newest usable copy (slots and the bare path, newest first): it passes its
    // check and `use` (when given) takes it without throwing; any failure of one copy, reading or
    // using it, falls through to the next. Leftovers of interrupted writes are removed first.
    // Throws NotFound when there is no file; when every file failed, sets them all aside (see
    // SET_ASIDE_SUFFIX, logged) and throws Failure (ALL_CORRUPT).
    static std::vector<std::uint8_t> Load(const std::filesystem::path& path, std::string_view secret,
                                          const PayloadUse& use = {});

    // Slot number of the newest file, -1 for the bare path or no file. With fixTimestamps, a newest
    // time in the future moves every file back so the newest is one minute in the past.
    static int GetMostRecentSlot(const std::filesystem::path& path, bool fixTimestamps);
    // The slot number of "<name>.<digits>", -1 otherwise.
    static int GetSlotForPath(const std::filesystem::path& path);
    // The path's slot files (and, unless slotsOnly, the bare file), newest first; leftovers of
    // interrupted writes are not listed. Empty when the folder is missing.
    static std::vector<std::filesystem::path> GetFilesForPath(const std::filesystem::path& path, bool slotsOnly);
    // The payload of one file when it passes its check; none when missing, short, corrupt or larger
    // than MAX_SLOT_BYTES (not read then).
    static std::optional<std::vector<std::uint8_t>> TryLoadFile(const std::filesystem::path& path, std::string_view secret);
};

} // namespace lanebound
