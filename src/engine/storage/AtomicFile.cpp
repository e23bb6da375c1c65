// Crash-safe writes through a flushed temporary file and a rename; plain whole-file reads.
#include "engine/storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
// Set only on Unix-like systems; it selects the process id and descriptor-based writing below,
// while other platforms get the stream version and a SyncFolder that does nothing.
#define LANEBOUND_POSIX_FILES 1
#endif

namespace engine {

namespace {

// Shared by TempPathFor, which appends it, and IsAtomicTempName, which searches for it, so the two
// cannot drift apart.
constexpr std::string_view TEMP_MARK = ".tmp.";

// Callers may pass null when they don't want the reason, so every message goes through here.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::filesystem::path TempPathFor(const std::filesystem::path& path) {
#ifdef LANEBOUND_POSIX_FILES
    long id = static_cast<long>(::getpid());
#else
    long id = 0;
#endif
    // The process id keeps two processes writing the same file from sharing one temp file.
    std::filesystem::path temp = path;
    // += extends the file name itself, where /= would add a path level: save.json in process 4321
    // becomes save.json.tmp.4321. The temp file therefore sits in the target's folder, which keeps
    // the rename within one folder.
    temp += std::string(TEMP_MARK) + std::to_string(id);
    return temp;
}

#ifdef LANEBOUND_POSIX_FILES
bool WriteAndSync(const std::filesystem::path& temp, std::span<const std::uint8_t> bytes, std::string* error) {
    // O_TRUNC clears a leftover temp file that an earlier run with the same process id may have
    // left.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot create " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    std::size_t written = 0;
    // write may accept fewer bytes than asked, so the loop resumes at the offset reached. Empty
    // content skips it and yields an empty file.
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal interrupted the call before anything was written, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            SetError(error, "cannot write " + temp.string() + ": " + std::strerror(errno));
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the caller renames; otherwise a crash could leave the
    // target's name on incomplete content.
    if (::fsync(fd) != 0) {
        SetError(error, "cannot flush " + temp.string() + ": " + std::strerror(errno));
        ::close(fd);
        return false;
    }
    // close can still report a write error, so its failure also keeps the temp file from replacing
    // the target.
    if (::close(fd) != 0) {
        SetError(error, "cannot close " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

// The rename itself is only durable once the folder entry reaches the disk.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the working folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened, so a failure here isn't reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
#else
bool WriteAndSync(const std::filesystem::path& temp, std::span<const std::uint8_t> bytes, std::string* error) {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // Stream errors stick, so this one check covers a failed open, write or flush.
    if (!out) {
        SetError(error, "cannot write " + temp.string());
        return false;
    }
    return true;
}
void SyncFolder(const std::filesystem::path&) {}
#endif

} // namespace

// The target is touched only by the rename, after the temp file is complete; each earlier failure
// returns with the old content in place.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error) {
    std::error_code ec;
    std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            SetError(error, "cannot create folder " + folder.string() + ": " + ec.message());
            return false;
        }
    }
    std::filesystem::path temp = TempPathFor(path);
    if (!WriteAndSync(temp, bytes, error)) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message is built before the clean-up, because remove reuses ec and would overwrite
        // the rename's error.
        SetError(error, "cannot replace " + path.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::string* error) {
    // Clears any text from an earlier call, since callers read an empty error as "missing".
    SetError(error, "");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // The check above fails for a missing path and for a folder alike; only something that
        // exists gets an error text.
        if (std::filesystem::exists(path, ec)) SetError(error, path.string() + " is not a file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    char buffer[8192];
    // The last block is usually short: read then reports failure, but gcount still holds its
    // bytes. A 10000-byte file gives 8192, then 1808, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error, so the
    // partial bytes are dropped.
    if (in.bad()) {
        SetError(error, "cannot read " + path.string());
        return std::nullopt;
    }
    return bytes;
}

bool IsAtomicTempName(std::string_view fileName) {
    // Searches from the end, so only the last mark counts. "save.json.tmp.4321" matches;
    // "notes.tmp.old" and "a.tmp." don't, as digits must follow.
    std::size_t mark = fileName.rfind(TEMP_MARK);
    if (mark == std::string_view::npos) return false;
    std::string_view rest = fileName.substr(mark + TEMP_MARK.size());
    if (rest.empty()) return false;
    for (char c : rest) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

} // namespace engine
