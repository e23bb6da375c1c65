// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file that is
// flushed to disk and then renamed over the target, so a crash leaves the old or the new content.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces the file with the bytes (temp file, fsync, rename, folder fsync); creates missing
// parent folders. False with a reason in error when any step fails; the old file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);
// The whole file. Empty when it is missing (error left empty) or unreadable (error says why).
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::string* error = nullptr);
// True for the temporary names WriteFileAtomically uses, so listings can skip leftovers of a crash.
bool IsAtomicTempName(std::string_view fileName);

} // namespace engine
