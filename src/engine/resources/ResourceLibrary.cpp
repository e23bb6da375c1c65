// Case-insensitive, extension-less resource look-up over cached folder listings.
#include "engine/resources/ResourceLibrary.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/RelativePath.h"

#include <algorithm>
#include <system_error>
#include <tuple>

namespace engine {

namespace {

// Only ASCII letters change and the length stays the same, so an offset found in a lowered name
// also fits the original spelling. ResolveUncached relies on this when it compares the stem in
// exact case.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Extensions in the order they win when one extension-less path matches several files.
int ExtensionRank(std::string_view lowerExtension) {
    if (lowerExtension == ".json") return 0;
    if (lowerExtension == ".txt") return 1;
    if (lowerExtension == ".scene") return 2;
    return 3;
}

// The root folder has an empty resource path, so its files get no leading slash.
std::string Join(const std::string& folder, const std::string& name) { return folder.empty() ? name : folder + "/" + name; }

} // namespace

ResourceLibrary::ResourceLibrary(std::filesystem::path root) : _root(std::move(root)) {}

void ResourceLibrary::ClearCache() {
    _listings.clear();
    _resolved.clear();
}

// The returned reference stays good while further folders are listed, because an unordered_map
// does not move its elements when it grows. CollectFiles depends on this as it recurses in
// mid-loop. ClearCache ends the life of every such reference.
const std::vector<ResourceLibrary::Entry>& ResourceLibrary::Listing(const std::filesystem::path& folder) {
    auto [it, inserted] = _listings.try_emplace(folder.string());
    // The entry is created before the disk is read, so a folder that cannot be opened is
    // remembered as empty until ClearCache.
    if (!inserted) return it->second;
    std::error_code ec;
    for (std::filesystem::directory_iterator dir(folder, ec), end; !ec && dir != end; dir.increment(ec)) {
        // A separate error code keeps one entry of unreadable type from ending the whole loop;
        // that entry is merely skipped.
        std::error_code typeError;
        bool isDirectory = dir->is_directory(typeError);
        if (!isDirectory && !dir->is_regular_file(typeError)) continue;
        std::string name = dir->path().filename().string();
        it->second.push_back({name, Lower(name), isDirectory});
    }
    std::sort(it->second.begin(), it->second.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return it->second;
}

// Walks the first count parts down from the root, so Resolve can leave out the file name and
// ListFiles can pass them all. A count of 0 gives the root itself.
std::optional<ResourceLibrary::Folder> ResourceLibrary::FindFolder(const std::vector<std::string>& parts, std::size_t count) {
    Folder folder{_root, ""};
    for (std::size_t i = 0; i < count; ++i) {
        const std::string wanted = Lower(parts[i]);
        const Entry* match = nullptr;
        for (const Entry& entry : Listing(folder.path)) {
            if (!entry.directory || entry.lowerName != wanted) continue;
            // Listings are sorted, so without an exact spelling the first one in name order wins.
            if (!match || entry.name == parts[i]) match = &entry;
            if (entry.name == parts[i]) break;
        }
        if (!match) return std::nullopt;
        folder.path /= match->name;
        // The resource path collects the spelling on disk, not the one asked for, so listings and
        // warnings show real names.
        folder.resourcePath = Join(folder.resourcePath, match->name);
    }
    return folder;
}

// The key is the request exactly as spelled, so two spellings of one file are cached separately. A
// hit is not checked against the disk again; after files change, ClearCache must run first.
std::optional<std::filesystem::path> ResourceLibrary::Resolve(std::string_view path) {
    std::string key(path);
    auto cached = _resolved.find(key);
    if (cached != _resolved.end()) return cached->second;
    // Only hits are kept: a miss warns every time it is asked for, and stays cheap on cached listings.
    auto result = ResolveUncached(path);
    if (result) _resolved.emplace(std::move(key), *result);
    return result;
}

std::optional<std::filesystem::path> ResourceLibrary::ResolveUncached(std::string_view path) {
    auto parts = SplitRelativePath(path);
    if (!parts || parts->empty()) {
        Log::Warning("Resources: refused path \"" + std::string(path) + "\" (must name a file inside the resources folder)");
        return std::nullopt;
    }
    auto folder = FindFolder(*parts, parts->size() - 1);
    if (folder) {
        const std::string& last = parts->back();
        const std::string wanted = Lower(last);
        using Rank = std::tuple<int, int, int, std::string>;
        const Entry* best = nullptr;
        Rank bestRank;
        int matches = 0;
        for (const Entry& entry : Listing(folder->path)) {
            if (entry.directory) continue;
            std::size_t dot = entry.lowerName.rfind('.');
            bool wholeName = entry.lowerName == wanted;
            // The stem ends at the last dot, so "a.b.json" answers to "a.b" but not to "a". A name
            // whose only dot comes first, such as ".json", has no stem.
            bool stem = dot != std::string::npos && dot > 0 && entry.lowerName.compare(0, dot, wanted) == 0 && dot == wanted.size();
            if (!wholeName && !stem) continue;
            bool exactCase = wholeName ? entry.name == last : entry.name.compare(0, dot, last) == 0;
            int extensionRank = wholeName ? 0 : ExtensionRank(std::string_view(entry.lowerName).substr(dot));
            // Tuples compare left to right and the lowest wins. Asked for "Upgrades",
            // "upgrades.json" ranks (1, 1, 0, ".json") and "Upgrades.txt" ranks (1, 0, 1, ".txt"),
            // so the text file wins: exact case is compared before the extension.
            Rank rank{wholeName ? 0 : 1, exactCase ? 0 : 1, extensionRank, entry.lowerName.substr(dot == std::string::npos ? 0 : dot)};
            ++matches;
            // On equal ranks the earlier entry stays, which is the first in name order. This
            // happens when whole names differ only in case and none is spelled as asked.
            if (!best || rank < bestRank) {
                best = &entry;
                bestRank = rank;
            }
        }
        if (best) {
            // Resolve caches the winner, so this warning does not repeat for the same spelling
            // until the cache is cleared.
            if (matches > 1) {
                Log::Warning("Resources: \"" + std::string(path) + "\" matches " + std::to_string(matches) +
                             " files; using " + Join(folder->resourcePath, best->name));
            }
            return folder->path / best->name;
        }
    }
    Log::Warning("Resources: no file for \"" + std::string(path) + "\" in " + _root.string());
    return std::nullopt;
}

std::optional<std::string> ResourceLibrary::LoadText(std::string_view path) {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    std::string error;
    auto bytes = ReadFileBytes(*file, &error);
    if (!bytes) {
        // A cached resolution can outlive its file, so a read may fail even though Resolve
        // succeeded.
        Log::Warning("Resources: cannot read \"" + std::string(path) + "\": " + (error.empty() ? file->string() + " is gone" : error));
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

void ResourceLibrary::CollectFiles(const Folder& folder, bool recursive, std::vector<std::string>& out) {
    for (const Entry& entry : Listing(folder.path)) {
        std::string resourcePath = Join(folder.resourcePath, entry.name);
        if (!entry.directory) out.push_back(std::move(resourcePath));
        else if (recursive) CollectFiles({folder.path / entry.name, std::move(resourcePath)}, true, out);
    }
}

std::vector<std::string> ResourceLibrary::ListFiles(std::string_view folderPath, bool recursive) {
    std::vector<std::string> files;
    auto parts = SplitRelativePath(folderPath);
    if (!parts) {
        Log::Warning("Resources: refused folder \"" + std::string(folderPath) + "\" (must stay inside the resources folder)");
        return files;
    }
    // A path that splits into no parts lists the root folder, whereas Resolve refuses it because
    // it needs a file name.
    auto folder = FindFolder(*parts, parts->size());
    if (!folder) {
        Log::Warning("Resources: no folder \"" + std::string(folderPath) + "\" in " + _root.string());
        return files;
    }
    CollectFiles(*folder, recursive, files);
    // Depth-first collection is not yet path order: folder "a" is visited before "a-b.txt", yet
    // "a-b.txt" sorts ahead of "a/b.txt".
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace engine
