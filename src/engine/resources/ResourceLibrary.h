// Text assets under the resources folder, found by a path that ignores letter case per component
// and may leave out the extension: data asks for "TExt/Characters/themes", the disk holds
// "Text/Characters/themes.json". Folder listings are cached, so repeated look-ups stay cheap.
#pragma once

#include "engine/scene/World.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ResourceLibrary : public WorldService {
public:
    explicit ResourceLibrary(std::filesystem::path root);

    const std::filesystem::path& Root() const { return _root; }

    // The file a resource path names. Folders match ignoring case (the exact spelling wins over
    // others). The last part matches a whole file name, or a file name without its extension.
    // When several files match: a whole-name match beats an extension-less one, exact case beats
    // other case, then .json beats .txt beats .scene beats other extensions (alphabetical), a
    // warning names the winner once. Empty, with a warning naming the path, when nothing matches or
    // the path is absolute or climbs out with "..".
    std::optional<std::filesystem::path> Resolve(std::string_view path);
    // The whole text of the resolved file; empty with a warning naming the path when missing.
    std::optional<std::string> LoadText(std::string_view path);
    // Resource paths ("/"-separated, as spelled on disk, with extension) of the files in a folder,
    // sorted; with recursive also those below it. Empty with a warning when the folder is missing.
    std::vector<std::string> ListFiles(std::string_view folder, bool recursive = false);
    // Forgets cached listings and resolutions (after files were added or removed while running).
    void ClearCache();

private:
    struct Entry {
        std::string name;
        std::string lowerName;
        bool directory;
    };
    struct Folder {
        std::filesystem::path path;
        std::string resourcePath; // as spelled on disk, "" for the root
    };

    const std::vector<Entry>& Listing(const std::filesystem::path& folder);
    std::optional<Folder> FindFolder(const std::vector<std::string>& parts, std::size_t count);
    std::optional<std::filesystem::path> ResolveUncached(std::string_view path);
    void CollectFiles(const Folder& folder, bool recursive, std::vector<std::string>& out);

    std::filesystem::path _root;
    std::unordered_map<std::string, std::vector<Entry>> _listings;
    std::unordered_map<std::string, std::filesystem::path> _resolved;
};

} // namespace engine
