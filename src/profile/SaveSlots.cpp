// Slot files with SHA-1 integrity, rotation over numbered copies and newest-valid-first loading.
#include "profile/SaveSlots.h"

#include "profile/ByteReader.h"
#include "profile/ByteWriter.h"

#include "engine/core/Log.h"
#include "engine/net/Sha1.h"
#include "engine/storage/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace lanebound {

namespace fs = std::filesystem;

namespace {

// The secret is hashed ahead of the payload in one buffer. EncodeSlot and DecodeSlot both come
// through here, so a change to the order or content of that buffer makes every slot already on
// disk fail its check.
engine::Sha1Digest DigestOf(std::span<const std::uint8_t> payload, std::string_view secret) {
    std::vector<std::uint8_t> hashed;
    hashed.reserve(secret.size() + payload.size());
    hashed.insert(hashed.end(), secret.begin(), secret.end());
    hashed.insert(hashed.end(), payload.begin(), payload.end());
    return engine::Sha1(hashed);
}

// A time that cannot be read counts as the oldest possible, so such a file sorts last instead of
// stopping a save or load.
fs::file_time_type LastWriteTime(const fs::path& path) {
    std::error_code ec;
    fs::file_time_type time = fs::last_write_time(path, ec);
    return ec ? fs::file_time_type::min() : time;
}

// Nine digits at most, so the largest accepted text, 999999999, still fits the int that std::stoi
// returns in GetSlotForPath.
bool IsDigits(std::string_view text) {
    return !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Leftover temp files of writes that were cut short; they never hold the only good copy.
void RemoveLeftovers(const fs::path& path) {
    std::error_code ec;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string prefix = path.filename().string();
    // The names are gathered first and removed after the walk, so the folder does not change under
    // its own iterator.
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && engine::IsAtomicTempName(name)) leftovers.push_back(it->path());
    }
    for (const fs::path& leftover : leftovers) fs::remove(leftover, ec);
}

fs::path FolderOf(const fs::path& path) { return path.parent_path().empty() ? fs::path(".") : path.parent_path(); }

// The number is appended and no extension is replaced: slot 2 of "profile.dat" is "profile.dat.2",
// the form GetSlotForPath and GetFilesForPath take apart again.
fs::path SlotPath(const fs::path& path, int slot) {
    fs::path slotPath = path;
    slotPath += "." + std::to_string(slot);
    return slotPath;
}

struct Copy {
    fs::path path;
    fs::file_time_type time;
};

// The bare file and slots 0 … slots-1 that exist as files, newest first: only the names a save
// rotates over are looked up, however many other files the folder holds.
std::vector<Copy> KnownCopies(const fs::path& path, int slots) {
    std::vector<Copy> copies;
    auto consider = [&copies](fs::path candidate) {
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) return;
        // Read before the path is moved into the list, since a moved-from path could no longer be
        // looked up.
        const fs::file_time_type time = LastWriteTime(candidate);
        copies.push_back({std::move(candidate), time});
    };
    consider(path);
    for (int slot = 0; slot < slots; ++slot) consider(SlotPath(path, slot));
    // Copies with equal times keep the order they were considered in: the bare file, then rising
    // slot numbers.
    std::stable_sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.time > b.time; });
    return copies;
}

// A clock moved back leaves the newest copy in the future; every copy moves back with it so the
// newest is one minute in the past and the rotation stays in order.
void RepairFutureTimes(std::vector<Copy>& copies) {
    if (copies.empty()) return;
    const fs::file_time_type now = fs::file_time_type::clock::now();
    // Only the first entry is checked, so the list must arrive sorted newest first.
    if (copies.front().time <= now) return;
    // With now at 12:00 and copies at 12:10 and 12:08, the shift is 11 minutes and they become
    // 11:59 and 11:57. One shift for all keeps the gaps, and so the order.
    const auto shift = (copies.front().time - now) + std::chrono::minutes(1);
    for (Copy& copy : copies) {
        std::error_code ec;
        copy.time -= shift;
        fs::last_write_time(copy.path, copy.time, ec);
    }
}

// The first free name of the set-aside copy of `file`.
fs::path SetAsideName(const fs::path& file) {
    fs::path name = file;
    name += SaveSlots::SET_ASIDE_SUFFIX;
    std::error_code ec;
    for (int n = 1; fs::exists(name, ec) || ec; ++n) {
        name = file;
        // For "profile", a failed slot 3 becomes "profile.3.bad" or "profile.3.bad.1". What
        // follows "profile." is then not all digits, so GetFilesForPath no longer lists the file
        // and no save rotates onto it.
        name += std::string(SaveSlots::SET_ASIDE_SUFFIX) + "." + std::to_string(n);
    }
    return name;
}

// Renames every failed copy out of the rotation before a fresh profile can be saved over it.
void SetAside(const std::vector<fs::path>& files) {
    std::string moved;
    for (const fs::path& file : files) {
        const fs::path target = SetAsideName(file);
        std::error_code ec;
        fs::rename(file, target, ec);
        if (ec) {
            engine::Log::Error("Could not set aside the save copy " + file.string() + ": " + ec.message());
            // One copy that cannot be renamed does not keep the others from being moved out of the
            // way.
            continue;
        }
        moved += (moved.empty() ? "" : ", ") + file.filename().string() + " as " + target.filename().string();
    }
    if (!moved.empty()) {
        engine::Log::Warning("No save copy could be used; set aside " + moved + " in " + FolderOf(files.front()).string() +
                             " so no new save overwrites them.");
    }
}

// The bytes of one file, refusing one larger than any profile before reading it; why says what failed.
std::optional<std::vector<std::uint8_t>> ReadBounded(const fs::path& path, std::string& why) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        why = ec.message();
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so a huge file costs no memory. A file of exactly
    // MAX_SLOT_BYTES is still accepted.
    if (size > SaveSlots::MAX_SLOT_BYTES) {
        why = std::to_string(size) + " bytes is larger than any profile";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Fewer bytes than the size reported above means the file was shortened in between or the read
    // failed; a partial buffer is never handed on.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) {
        why = "it changed while being read";
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::vector<std::uint8_t> SaveSlots::EncodeSlot(std::span<const std::uint8_t> payload, std::string_view secret) {
    const engine::Sha1Digest digest = DigestOf(payload, secret);
    // Two four-byte lengths and the 20-byte digest add 28 bytes to the payload, which 32 covers; a
    // payload of 100 bytes gives a file of 128.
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
        // A negative length must be refused before the cast below, where -1 would turn into the
        // largest std::size_t.
        if (digestLength < 0) return std::nullopt;
        std::span<const std::uint8_t> stored = reader.ReadBytes(static_cast<std::size_t>(digestLength));
        const std::int32_t payloadLength = reader.ReadInt32();
        if (payloadLength < 0) return std::nullopt;
        std::span<const std::uint8_t> payload = reader.ReadBytes(static_cast<std::size_t>(payloadLength));
        if (reader.Remaining() != 0) return std::nullopt;
        const engine::Sha1Digest digest = DigestOf(payload, secret);
        // Comparing with both end iterators also compares the lengths, so a stored digest that is
        // too short, too long or empty fails as well.
        if (!std::equal(stored.begin(), stored.end(), digest.begin(), digest.end())) return std::nullopt;
        return std::vector<std::uint8_t>(payload.begin(), payload.end());
    } catch (const ByteReader::Truncated&) {
        return std::nullopt;
    }
}

void SaveSlots::Save(const fs::path& path, std::span<const std::uint8_t> data, std::string_view secret, int redundancy,
                     int slots) {
    if (path.empty()) throw std::invalid_argument("path");
    // Encoded once, so every copy written by this save holds identical bytes.
    const std::vector<std::uint8_t> file = EncodeSlot(data, secret);
    std::string reason;
    // The reason is captured by reference and read only when the lambda is called, so the message
    // carries the text left by the last failed write.
    auto failed = [&path, &reason] {
        return Failure(std::string(WRITE_FAILED) + " in " + FolderOf(path).string() + ": " + reason);
    };
    if (redundancy < 1 && slots < 1) {
        if (!engine::WriteFileAtomically(path, file, &reason)) throw failed();
        return;
    }

    std::vector<Copy> copies = KnownCopies(path, slots);
    RepairFutureTimes(copies);
    // -1 stands both for no copy at all and for a bare file that is the newest; either way the
    // rotation below starts at slot 0.
    const int newest = copies.empty() ? -1 : GetSlotForPath(copies.front().path);
    // File times tick coarsely (a scheduler tick), so two saves within one tick could look equally
    // new; each written slot is stamped strictly after every existing copy to keep "newest" true.
    fs::file_time_type stamp = fs::file_time_type::clock::now();
    // The list is sorted, so being later than its first entry means being later than every copy.
    if (!copies.empty()) stamp = std::max(stamp, copies.front().time + std::chrono::microseconds(1));

    // The slots after the newest, round the rotation up to (never onto) the newest copy itself.
    int written = 0;
    int slot = newest;
    // With 5 slots, redundancy 1 and slot 3 newest, this writes slots 4 and 0, and the next save
    // starts at slot 1. A failed write uses up a try but not a copy, so the loop moves on to the
    // next slot and still ends after one round.
    for (int tried = 0; tried < slots && written <= redundancy; ++tried) {
        slot = slot + 1 >= slots ? 0 : slot + 1;
        if (slot == newest) break;
        const fs::path target = SlotPath(path, slot);
        if (!engine::WriteFileAtomically(target, file, &reason)) continue;
        ++written;
        std::error_code ec;
        fs::last_write_time(target, stamp, ec);
        // Each further copy is one microsecond newer than the one before, so the last slot written
        // counts as the newest and the next save carries on from there.
        stamp += std::chrono::microseconds(1);
    }
    // One written copy is enough for success, even when redundancy asked for more.
    if (written == 0) throw failed();
}

std::vector<std::uint8_t> SaveSlots::Load(const fs::path& path, std::string_view secret, const PayloadUse& use) {
    if (path.empty()) throw std::invalid_argument("path");
    RemoveLeftovers(path);
    // This lists the folder and not a fixed range of slots, so copies with numbers beyond the
    // current slot count are found too.
    const std::vector<fs::path> files = GetFilesForPath(path, false);
    for (const fs::path& file : files) {
        std::string why = "it fails its check";
        try {
            std::string readError;
            std::optional<std::vector<std::uint8_t>> bytes = ReadBounded(file, readError);
            if (!bytes) why = readError;
            std::optional<std::vector<std::uint8_t>> payload = bytes ? DecodeSlot(*bytes, secret) : std::nullopt;
            if (payload) {
                // Called inside the try block, so an exception from the caller's use of the
                // payload rejects this copy just as a bad digest does.
                if (use) use(*payload);
                return std::move(*payload);
            }
        } catch (const std::exception& error) {
            why = error.what();
        }
        engine::Log::Warning("Save copy " + file.filename().string() + " cannot be used (" + why + "); trying the next one.");
    }
    if (!files.empty()) {
        // The files are moved before the throw, so a caller that answers the failure by saving a
        // fresh profile does not write over them.
        SetAside(files);
        throw Failure(ALL_CORRUPT);
    }
    throw NotFound("Could not find file '" + path.string() + "'");
}

int SaveSlots::GetMostRecentSlot(const fs::path& path, bool fixTimestamps) {
    const std::vector<fs::path> files = GetFilesForPath(path, false);
    if (files.empty()) return -1;
    if (fixTimestamps) {
        std::vector<Copy> copies;
        // Filled in the newest-first order of the list above, which RepairFutureTimes relies on.
        for (const fs::path& file : files) copies.push_back({file, LastWriteTime(file)});
        RepairFutureTimes(copies);
    }
    // The list from before the repair still holds, because the repair shifts all times equally.
    return GetSlotForPath(files.front());
}

int SaveSlots::GetSlotForPath(const fs::path& path) {
    const std::string extension = path.extension().string();
    // The extension includes its dot, so fewer than two characters means there is no number.
    // "profile.12" gives 12, "profile.dat" gives -1.
    if (extension.size() < 2 || !IsDigits(std::string_view(extension).substr(1))) return -1;
    return std::stoi(extension.substr(1));
}

std::vector<fs::path> SaveSlots::GetFilesForPath(const fs::path& path, bool slotsOnly) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string baseName = path.filename().string();
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (engine::IsAtomicTempName(name)) continue;
        // The bare name matches regardless of letter case, while slot names must match exactly.
        // The size test comes first because std::equal reads as many characters of baseName as
        // name has.
        const bool bare = !slotsOnly && name.size() == baseName.size() &&
                          std::equal(name.begin(), name.end(), baseName.begin(), [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                          });
        // The size test leaves room for the dot and at least one digit, which also keeps the index
        // below in range. For "profile.dat", the name "profile.dat.12" passes and
        // "profile.dat.bad" does not.
        const bool slot = name.size() > baseName.size() + 1 && name.starts_with(baseName) &&
                          name[baseName.size()] == '.' && IsDigits(std::string_view(name).substr(baseName.size() + 1));
        // A separate error code, because the loop stops as soon as ec is set; one entry of unknown
        // type must not end the listing.
        std::error_code typeError;
        if ((bare || slot) && it->is_regular_file(typeError)) found.emplace_back(LastWriteTime(it->path()), it->path());
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> files;
    for (auto& entry : found) files.push_back(std::move(entry.second));
    return files;
}

// Unlike Load, this looks at just the file named, tries no other copy, and neither logs nor sets
// anything aside. The reason for a failure is dropped.
std::optional<std::vector<std::uint8_t>> SaveSlots::TryLoadFile(const fs::path& path, std::string_view secret) {
    try {
        std::string why;
        std::optional<std::vector<std::uint8_t>> bytes = ReadBounded(path, why);
        if (!bytes) return std::nullopt;
        return DecodeSlot(*bytes, secret);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace lanebound
