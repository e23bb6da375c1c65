// Slot files with SHA-1 integrity, rotation over numbered copies and newest-valid-first loading.
#include "profile/SaveSlots.h"

#include "profile/ByteReader.h"
#include "profile/ByteWriter.h"

#include "engine/core/Log.h"
#include "engine/net/Sha1.h"
#include "engine/storage/AtomicFile.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <system_error>

namespace lanebound {

namespace fs = std::filesystem;

namespace {

engine::Sha1Digest DigestOf(std::span<const std::uint8_t> payload, std::string_view secret) {
    std::vector<std::uint8_t> hashed;
    hashed.reserve(secret.size() + payload.size());
    hashed.insert(hashed.end(), secret.begin(), secret.end());
    hashed.insert(hashed.end(), payload.begin(), payload.end());
    return engine::Sha1(hashed);
}

fs::file_time_type LastWriteTime(const fs::path& path) {
    std::error_code ec;
    fs::file_time_type time = fs::last_write_time(path, ec);
    return ec ? fs::file_time_type::min() : time;
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Leftover temp files of writes that were cut short; they never hold the only good copy.
void RemoveLeftovers(const fs::path& path) {
    std::error_code ec;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string prefix = path.filename().string();
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && engine::IsAtomicTempName(name)) leftovers.push_back(it->path());
    }
    for (const fs::path& leftover : leftovers) fs::remove(leftover, ec);
}

} // namespace

std::vector<std::uint8_t> SaveSlots::EncodeSlot(std::span<const std::uint8_t> payload, std::string_view secret) {
    const engine::Sha1Digest digest = DigestOf(payload, secret);
    ByteWriter writer(payload.size() + 32);
    writer.WriteInt32(static_cast<std::int32_t>(digest.size()));
    writer.WriteBytes(digest.data(), digest.size());
    writer.WriteInt32(static_cast<std::int32_t>(payload.size()));
    writer.WriteBytes(payload.data(), payload.size());
    return writer.Take();
}

std::optional<std::vector<std::uint8_t>> SaveSlots::DecodeSlot(std::span<const std::uint8_t> file, std::string_view secret) {
    try {
        ByteReader reader(file);
        const std::int32_t digestLength = reader.ReadInt32();
        if (digestLength < 0) return std::nullopt;
        std::span<const std::uint8_t> stored = reader.ReadBytes(static_cast<std::size_t>(digestLength));
        const std::int32_t payloadLength = reader.ReadInt32();
        if (payloadLength < 0) return std::nullopt;
        std::span<const std::uint8_t> payload = reader.ReadBytes(static_cast<std::size_t>(payloadLength));
        const engine::Sha1Digest digest = DigestOf(payload, secret);
        if (!std::equal(stored.begin(), stored.end(), digest.begin(), digest.end())) return std::nullopt;
        return std::vector<std::uint8_t>(payload.begin(), payload.end());
    } catch (const ByteReader::Truncated&) {
        return std::nullopt;
    }
}

void SaveSlots::Save(const fs::path& path, std::span<const std::uint8_t> data, std::string_view secret, int redundancy,
                     int slots) {
    if (path.empty()) throw std::invalid_argument("path");
    const std::vector<std::uint8_t> file = EncodeSlot(data, secret);

    std::vector<fs::path> targets;
    if (redundancy < 1 && slots < 1) {
        targets.push_back(path);
    } else {
        int slot = GetMostRecentSlot(path, true);
        for (int i = 0; i <= redundancy; ++i) {
            // A slot number left by a build with more slots wraps too, so the rotation stays bounded.
            slot = slot + 1 >= slots ? 0 : slot + 1;
            fs::path target = path;
            target += "." + std::to_string(slot);
            targets.push_back(std::move(target));
        }
    }
    RemoveLeftovers(path);

    // File times tick coarsely (a scheduler tick), so two saves within one tick could look equally
    // new; each written slot is stamped strictly after every existing copy to keep "newest" true.
    fs::file_time_type stamp = fs::file_time_type::clock::now();
    const std::vector<fs::path> existing = GetFilesForPath(path, false);
    if (!existing.empty()) stamp = std::max(stamp, LastWriteTime(existing.front()) + std::chrono::microseconds(1));

    bool written = false;
    for (const fs::path& target : targets) {
        if (!engine::WriteFileAtomically(target, file)) continue;
        written = true;
        std::error_code ec;
        fs::last_write_time(target, stamp, ec);
        stamp += std::chrono::microseconds(1);
    }
    if (!written) throw Failure(WRITE_FAILED);
}

std::vector<std::uint8_t> SaveSlots::Load(const fs::path& path, std::string_view secret) {
    if (path.empty()) throw std::invalid_argument("path");
    const std::vector<fs::path> files = GetFilesForPath(path, false);
    for (const fs::path& file : files) {
        if (std::optional<std::vector<std::uint8_t>> payload = TryLoadFile(file, secret)) return std::move(*payload);
        engine::Log::Warning("Save copy " + file.filename().string() + " is unreadable or fails its check; trying the next one.");
    }
    if (!files.empty()) throw Failure(ALL_CORRUPT);
    throw NotFound("Could not find file '" + path.string() + "'");
}

int SaveSlots::GetMostRecentSlot(const fs::path& path, bool fixTimestamps) {
    const std::vector<fs::path> files = GetFilesForPath(path, false);
    if (files.empty()) return -1;
    if (fixTimestamps) {
        const fs::file_time_type now = fs::file_time_type::clock::now();
        const fs::file_time_type newest = LastWriteTime(files.front());
        if (newest > now) {
            const auto shift = (newest - now) + std::chrono::minutes(1);
            for (const fs::path& file : files) {
                std::error_code ec;
                fs::last_write_time(file, LastWriteTime(file) - shift, ec);
            }
        }
    }
    return GetSlotForPath(files.front());
}

int SaveSlots::GetSlotForPath(const fs::path& path) {
    const std::string extension = path.extension().string();
    if (extension.size() < 2 || !IsDigits(std::string_view(extension).substr(1))) return -1;
    return std::stoi(extension.substr(1));
}

std::vector<fs::path> SaveSlots::GetFilesForPath(const fs::path& path, bool slotsOnly) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string baseName = path.filename().string();
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        if (engine::IsAtomicTempName(name)) continue;
        const bool bare = !slotsOnly && name.size() == baseName.size() &&
                          std::equal(name.begin(), name.end(), baseName.begin(), [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                          });
        const bool slot = name.size() > baseName.size() + 1 && name.starts_with(baseName) &&
                          name[baseName.size()] == '.' && IsDigits(std::string_view(name).substr(baseName.size() + 1));
        if (bare || slot) found.emplace_back(LastWriteTime(it->path()), it->path());
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> files;
    for (auto& entry : found) files.push_back(std::move(entry.second));
    return files;
}

std::optional<std::vector<std::uint8_t>> SaveSlots::TryLoadFile(const fs::path& path, std::string_view secret) {
    std::optional<std::vector<std::uint8_t>> bytes = engine::ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return DecodeSlot(*bytes, secret);
}

} // namespace lanebound
