// Where the persistent data folder is, and the confined file helpers inside it.
#include "engine/storage/DataFolder.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/RelativePath.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

constexpr const char* APP_FOLDER = "lanebound";

// An unset variable and an empty one both come back as an empty string, so callers test only for
// empty.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

// The first non-empty source wins, and a configured or environment value is used exactly as given,
// without adding APP_FOLDER.
std::filesystem::path DataFolder::ResolveRoot(const std::string& configured) {
    if (!configured.empty()) return configured;
    std::string fromEnv = Env(ENV_VARIABLE);
    if (!fromEnv.empty()) return fromEnv;
    return PlatformDefault();
}

std::filesystem::path DataFolder::PlatformDefault() {
#if defined(_WIN32)
    std::string appData = Env("APPDATA");
    if (!appData.empty()) return std::filesystem::path(appData) / APP_FOLDER;
#elif defined(__APPLE__)
    std::string home = Env("HOME");
    if (!home.empty()) return std::filesystem::path(home) / "Library" / "Application Support" / APP_FOLDER;
#else
    // XDG says a relative value is invalid and must be ignored.
    std::string xdg = Env("XDG_DATA_HOME");
    // With XDG_DATA_HOME=/data the result is /data/lanebound; a relative value such as "data"
    // falls through to HOME.
    if (!xdg.empty() && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / APP_FOLDER;
    std::string home = Env("HOME");
    if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / APP_FOLDER;
#endif
    // No user folder known (a bare service account): keep the data next to the working folder.
    return std::filesystem::path(APP_FOLDER + std::string("-data"));
}

DataFolder::DataFolder(std::filesystem::path root) : _root(std::move(root)) {}

bool DataFolder::EnsureExists() {
    std::error_code ec;
    // An error in this check is not final: it counts as "not there", and create_directories then
    // sets ec afresh.
    if (std::filesystem::is_directory(_root, ec)) return true;
    std::filesystem::create_directories(_root, ec);
    if (ec) {
        Log::Error("Data folder: cannot create " + _root.string() + ": " + ec.message());
        return false;
    }
    return true;
}

// Gate for the read, write and remove helpers: the name is split and checked before it is joined
// to the root, and a refusal is logged here, so callers just return.
std::optional<std::filesystem::path> DataFolder::PathOf(std::string_view relative) const {
    auto parts = SplitRelativePath(relative);
    // An empty list of parts would name the data folder itself, which is no file, so it is refused
    // as well.
    if (!parts || parts->empty()) {
        Log::Error("Data folder: refused path \"" + std::string(relative) + "\" (must name a file inside the data folder)");
        return std::nullopt;
    }
    std::filesystem::path path = _root;
    for (const std::string& part : *parts) path /= part;
    return path;
}

std::optional<std::vector<std::uint8_t>> DataFolder::ReadBytes(std::string_view relative) const {
    auto path = PathOf(relative);
    if (!path) return std::nullopt;
    std::string error;
    auto bytes = ReadFileBytes(*path, &error);
    // ReadFileBytes leaves the error empty for a missing file, so a first run without settings or
    // saves logs nothing.
    if (!bytes && !error.empty()) Log::Error("Data folder: " + error);
    return bytes;
}

std::optional<std::string> DataFolder::ReadText(std::string_view relative) const {
    auto bytes = ReadBytes(relative);
    if (!bytes) return std::nullopt;
    // The bytes are copied as they are, with no conversion of line endings or encoding.
    return std::string(bytes->begin(), bytes->end());
}

bool DataFolder::WriteBytes(std::string_view relative, std::span<const std::uint8_t> bytes) {
    auto path = PathOf(relative);
    // The name is checked first, so a refused path doesn't create the data folder. Missing
    // sub-folders are made later by WriteFileAtomically.
    if (!path || !EnsureExists()) return false;
    std::string error;
    if (!WriteFileAtomically(*path, bytes, &error)) {
        Log::Error("Data folder: " + error);
        return false;
    }
    return true;
}

bool DataFolder::WriteText(std::string_view relative, std::string_view text) {
    // The span only borrows the text's memory, which is enough because the write finishes before
    // this returns.
    return WriteBytes(relative, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Repeats the split and join instead of calling PathOf, which would log: here a refused name is
// simply an answer of false. Folders also give false.
bool DataFolder::Exists(std::string_view relative) const {
    auto parts = SplitRelativePath(relative);
    if (!parts || parts->empty()) return false;
    std::filesystem::path path = _root;
    for (const std::string& part : *parts) path /= part;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool DataFolder::Remove(std::string_view relative) {
    auto path = PathOf(relative);
    if (!path) return false;
    std::error_code ec;
    // std::filesystem::remove would also delete an empty folder, so folders are turned away first.
    if (std::filesystem::is_directory(*path, ec)) {
        Log::Error("Data folder: will not remove folder " + path->string());
        return false;
    }
    // The return value is ignored on purpose: it is false for a file that wasn't there, which
    // leaves ec clear and counts as success.
    std::filesystem::remove(*path, ec);
    if (ec) {
        Log::Error("Data folder: cannot remove " + path->string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::vector<std::string> DataFolder::List(std::string_view folder) const {
    std::vector<std::string> names;
    auto parts = SplitRelativePath(folder);
    // Unlike PathOf, an empty list of parts is accepted here and means the data folder itself.
    if (!parts) {
        Log::Error("Data folder: refused path \"" + std::string(folder) + "\" (must stay inside the data folder)");
        return names;
    }
    std::filesystem::path path = _root;
    for (const std::string& part : *parts) path /= part;
    std::error_code ec;
    // A folder that is missing or can't be opened sets ec, so the loop never runs and the list is
    // empty. An error while advancing ends the walk and keeps the names found so far.
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec so that an entry whose type can't be read is skipped without ending
        // the whole walk.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (!IsAtomicTempName(name)) names.push_back(std::move(name));
    }
    // Directory iteration has no defined order, so sorting gives callers the same list on every
    // platform.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
