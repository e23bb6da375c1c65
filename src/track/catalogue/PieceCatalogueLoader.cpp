/*
 * Turns catalogue JSON into PieceRecord values, with a message for each file or piece it refuses.
 * LoadFolder and LoadResources gather texts in sorted name order and hand them to ParseText, which
 * checks the file-wide fields and passes each entry to ReadPiece; that in turn relies on ParseRow,
 * ReadZone and ReadTrigger. The helpers return false with a reason, and ParseText puts file and
 * piece in front of it. A bad piece costs only itself, while a bad file-wide field drops the whole
 * file. Names are checked against the shared catalogue, so file order decides which of two equal
 * names survives.
 */
#include "track/catalogue/PieceCatalogueLoader.h"

#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace lanebound {

namespace {

// These letters must stay in step with the CellKind and CellItem enumerators, because ParseRow
// casts an accepted character straight to the enum. A letter added only here would become a value
// with no enumerator; one added only to the enum would be refused as an unknown cell.
const std::string CELL_KINDS = ".TMRJHLBSPW=";
const std::string CELL_ITEMS = ".chaspuk";

bool ReadList(const std::string& name, PieceList& out) {
    static const std::pair<const char*, PieceList> names[] = {{"ordinary", PieceList::Ordinary},
                                                              {"train", PieceList::Train},
                                                              {"special", PieceList::Special},
                                                              {"flight", PieceList::Flight},
                                                              {"fixed", PieceList::Fixed}};
    for (const auto& [text, list] : names) {
        // The comma expression assigns and then yields true; without a match, out keeps its old
        // value.
        if (name == text) return (out = list, true);
    }
    return false;
}

bool ReadRole(const std::string& name, PieceRole& out) {
    static const std::pair<const char*, PieceRole> names[] = {
        {"start", PieceRole::Start}, {"end", PieceRole::End}, {"landing", PieceRole::Landing}, {"tutorial", PieceRole::Tutorial}};
    for (const auto& [text, role] : names) {
        if (name == text) return (out = role, true);
    }
    return false;
}

// Reads an optional member of the wanted kind; a member of the wrong kind is an error.
template <typename T>
bool Optional(const nlohmann::json& j, const char* key, T& out, std::string& error) {
    // An absent key counts as success and leaves out untouched, so the record's default stands. A
    // key that is present but null is not absent and fails the kind checks below.
    if (!j.contains(key)) return true;
    const nlohmann::json& v = j[key];
    // bool has to be tested before the integral branch, because std::is_integral_v<bool> is true
    // and a flag would otherwise be asked for a whole number.
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return (error = std::string(key) + " must be true or false", false);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return (error = std::string(key) + " must be a text", false);
    } else if constexpr (std::is_integral_v<T>) {
        if (!v.is_number_integer()) return (error = std::string(key) + " must be a whole number", false);
    } else {
        // Whole numbers pass here too, so a float field may be written as 10 or 10.0, while an int
        // field refuses 10.0.
        if (!v.is_number()) return (error = std::string(key) + " must be a number", false);
    }
    out = v.get<T>();
    return true;
}

bool ReadZone(const nlohmann::json& j, int rowCount, ZoneSpec& zone, std::string& error) {
    static const std::set<std::string> kinds{"tunnel", "upstair", "downstair", "subway", "underpass", "oneway"};
    if (!j.is_object()) return (error = "a zone must be an object", false);
    if (!Optional(j, "kind", zone.kind, error) || !Optional(j, "from", zone.from, error) ||
        !Optional(j, "to", zone.to, error))
        return false;
    // A zone without a kind also ends here, since the default empty text is not in the set.
    if (!kinds.count(zone.kind)) return (error = "unknown zone kind '" + zone.kind + "'", false);
    if (j.contains("lanes")) {
        if (!j["lanes"].is_array()) return (error = "zone lanes must be an array", false);
        // A given list replaces the default of all three lanes instead of adding to it, so an
        // empty array leaves the zone with no lanes.
        zone.lanes.clear();
        for (const auto& lane : j["lanes"]) {
            if (!lane.is_number_integer() || lane.get<int>() < 0 || lane.get<int>() > 2)
                return (error = "zone lanes must be 0, 1 or 2", false);
            zone.lanes.push_back(lane.get<int>());
        }
    }
    // Both ends are inclusive and count from 0: in a map of 8 rows, 0..7 covers everything, 3..3
    // is a single row and 0..8 is refused.
    if (zone.from < 0 || zone.to < zone.from || zone.to >= rowCount)
        return (error = "zone rows " + std::to_string(zone.from) + ".." + std::to_string(zone.to) + " lie outside the map", false);
    return true;
}

bool ReadTrigger(const nlohmann::json& j, int rowCount, TutorialTriggerSpec& trigger, std::string& error) {
    if (!j.is_object()) return (error = "a tutorial trigger must be an object", false);
    if (!Optional(j, "row", trigger.row, error) || !Optional(j, "text", trigger.text, error) ||
        !Optional(j, "displayMesh", trigger.displayMesh, error) || !Optional(j, "meshDir", trigger.meshDir, error) ||
        !Optional(j, "allowHelmet", trigger.allowHelmet, error) || !Optional(j, "endTutorial", trigger.endTutorial, error))
        return false;
    // A trigger that gives no row keeps the default 0 and sits on the first row.
    if (trigger.row < 0 || trigger.row >= rowCount) return (error = "tutorial trigger row outside the map", false);
    return true;
}

// Fills piece from one entry and stops at the first problem. The caller must already have set
// piece.list, which decides whether a role, a flightLength or rows are required. On failure piece
// may be half filled and must be dropped, though its name is read first so that the message can
// use it.
bool ReadPiece(const nlohmann::json& j, PieceRecord& piece, std::string& error) {
    if (!j.is_object()) return (error = "a piece must be an object", false);
    std::string role;
    // The upper bound is read into a plain float because Optional cannot fill the record's
    // std::optional; hasMaximum keeps an absent bound distinct from a given 0.
    float zMaximum = 0.0f;
    bool hasMaximum = j.contains("zMaximum");
    if (!Optional(j, "name", piece.name, error) || !Optional(j, "probability", piece.probability, error) ||
        !Optional(j, "zMinimum", piece.zMinimum, error) || !Optional(j, "zMaximum", zMaximum, error) ||
        !Optional(j, "environment", piece.environment, error) || !Optional(j, "train", piece.train, error) ||
        !Optional(j, "role", role, error) || !Optional(j, "flightLength", piece.flightLength, error) ||
        !Optional(j, "movingTrainSpeed", piece.movingTrainSpeed, error) ||
        !Optional(j, "trainStopDistance", piece.trainStopDistance, error))
        return false;
    if (piece.name.empty()) return (error = "a piece needs a name", false);
    if (hasMaximum) piece.zMaximum = zMaximum;
    // Bounds that keep laying a piece finite: a frame lays pieces until the track reaches ahead.
    auto within = [&error](const char* field, double value, double low, double high) {
        if (std::isfinite(value) && value >= low && value <= high) return true;
        std::ostringstream text;
        text << field << " is " << value << "; it must lie in " << low << " to " << high;
        error = text.str();
        return false;
    };
    if (!within("zMinimum", piece.zMinimum, 0.0, 1.0e7) || (hasMaximum && !within("zMaximum", zMaximum, -1.0, 1.0e7)) ||
        !within("probability", piece.probability, 0.0, 1000.0) || !within("movingTrainSpeed", piece.movingTrainSpeed, 0.0, 100.0) ||
        !within("trainStopDistance", piece.trainStopDistance, -1.0, 10000.0))
        return false;
    // Equal bounds pass, while a zMinimum of 500 with a zMaximum of 300 is refused. Flight pieces
    // and negative maxima skip this comparison.
    if (piece.list != PieceList::Flight && hasMaximum && zMaximum >= 0.0f && piece.zMinimum > zMaximum)
        return (error = "zMinimum is above zMaximum, so the piece can never be drawn", false);
    if (piece.probability < 0) return (error = "probability must not be negative", false);
    // TrackSceneBuilder uses this value as an index into tables it only guarantees to hold four
    // entries, so widening the range means growing those tables as well.
    if (piece.environment < 0 || piece.environment > 3) return (error = "environment must be 0 to 3", false);
    if (!role.empty() && !ReadRole(role, piece.role)) return (error = "unknown role '" + role + "'", false);
    // The role is the only thing that connects a fixed piece to a slot of the track. This test
    // must follow ReadRole, which replaces the default None.
    if (piece.list == PieceList::Fixed && piece.role == PieceRole::None) return (error = "a fixed piece needs a role", false);
    if (piece.list == PieceList::Flight) {
        // The default length is 0, so leaving the field out is refused as well. The fixed message
        // replaces whatever within wrote.
        if (piece.flightLength <= 0.0f || !within("flightLength", piece.flightLength, 1.0, 100000.0))
            return (error = "a flight piece needs a flightLength of 1 to 100000", false);
        // Flight pieces are complete at this point; rows, zones and tutorial entries in their JSON
        // are not looked at.
        return true;
    }
    // At least one row, together with a rowLength of 0.1 or more, keeps ZSize above zero; 12 rows
    // of length 10 give 120.
    if (!j.contains("rows") || !j["rows"].is_array() || j["rows"].empty() || j["rows"].size() > 1000)
        return (error = "a piece needs an array of 1 to 1000 rows", false);
    for (std::size_t i = 0; i < j["rows"].size(); ++i) {
        const auto& text = j["rows"][i];
        RowSpec row;
        std::string rowError;
        // The text check comes first, so ParseRow never sees a non-text entry; rowError is then
        // empty and the fixed wording is used. Row numbers in messages count from 0.
        if (!text.is_string() || !PieceCatalogueLoader::ParseRow(text.get<std::string>(), row, rowError))
            return (error = "row " + std::to_string(i) + ": " + (text.is_string() ? rowError : "must be a text"), false);
        piece.rows.push_back(row);
    }
    // Zones and triggers are checked against this count, so they can only be read after all the
    // rows.
    const int rowCount = static_cast<int>(piece.rows.size());
    if (j.contains("zones")) {
        if (!j["zones"].is_array()) return (error = "zones must be an array", false);
        for (const auto& z : j["zones"]) {
            ZoneSpec zone;
            if (!ReadZone(z, rowCount, zone, error)) return false;
            piece.zones.push_back(zone);
        }
    }
    if (j.contains("tutorial")) {
        if (!j["tutorial"].is_array()) return (error = "tutorial must be an array", false);
        for (const auto& t : j["tutorial"]) {
            TutorialTriggerSpec trigger;
            if (!ReadTrigger(t, rowCount, trigger, error)) return false;
            piece.triggers.push_back(trigger);
        }
    }
    return true;
}

} // namespace

// Splits the row at white space, strips the wall marks and expects three cells of two characters,
// kind then item. "| T. .c J. |" sets both walls and gives a bare train, a coin cell and a bare
// jump barrier. A mark glued to a cell, as in "|T.", is refused. The row should arrive
// default-made, because wall flags are only ever set to true, and it may be partly filled on
// failure.
bool PieceCatalogueLoader::ParseRow(const std::string& text, RowSpec& row, std::string& error) {
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    if (!tokens.empty() && tokens.front() == "|") {
        row.wallLeft = true;
        tokens.erase(tokens.begin());
    }
    // The emptiness test is needed again: a row of one lone "|" has just lost its only token.
    if (!tokens.empty() && tokens.back() == "|") {
        row.wallRight = true;
        tokens.pop_back();
    }
    if (tokens.size() != 3) return (error = "expected three lane cells in '" + text + "'", false);
    for (int lane = 0; lane < 3; ++lane) {
        const std::string& cell = tokens[static_cast<std::size_t>(lane)];
        if (cell.size() != 2 || CELL_KINDS.find(cell[0]) == std::string::npos ||
            CELL_ITEMS.find(cell[1]) == std::string::npos)
            return (error = "unknown cell '" + cell + "' in '" + text + "'", false);
        row.cells[lane].kind = static_cast<CellKind>(cell[0]);
        row.cells[lane].item = static_cast<CellItem>(cell[1]);
    }
    return true;
}

void PieceCatalogueLoader::ParseText(const std::string& text, const std::string& file, PieceCatalogue& into) {
    // The last two arguments turn exceptions off, so bad text comes back as a discarded value, and
    // allow comments in the JSON.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        into.errors.push_back(file + ": not a JSON object");
        return;
    }
    PieceList list = PieceList::Ordinary;
    if (!doc.contains("list") || !doc["list"].is_string() || !ReadList(doc["list"].get<std::string>(), list)) {
        into.errors.push_back(file + ": \"list\" must be ordinary, train, special, flight or fixed");
        return;
    }
    // The row length applies to every piece of the file; ReadPiece does not read one per piece.
    float rowLength = 10.0f;
    std::string error;
    if (!Optional(doc, "rowLength", rowLength, error) || !std::isfinite(rowLength) || rowLength < 0.1f || rowLength > 1000.0f) {
        into.errors.push_back(file + ": rowLength must be a number from 0.1 to 1000");
        return;
    }
    if (!doc.contains("pieces") || !doc["pieces"].is_array()) {
        into.errors.push_back(file + ": \"pieces\" must be an array");
        return;
    }
    for (std::size_t i = 0; i < doc["pieces"].size(); ++i) {
        PieceRecord piece;
        piece.file = file;
        piece.list = list;
        piece.rowLength = rowLength;
        // The train list implies the train variant, but this is only a starting value that a
        // piece's own "train" field can override in ReadPiece.
        piece.train = list == PieceList::Train;
        const auto& j = doc["pieces"][i];
        if (!ReadPiece(j, piece, error)) {
            const std::string name = piece.name.empty() ? "#" + std::to_string(i) : piece.name;
            into.errors.push_back(file + ": piece '" + name + "': " + error);
            continue;
        }
        // The search covers pieces from files read earlier as well. The first one keeps the name,
        // and a piece refused by ReadPiece does not reserve its name.
        const bool duplicate = std::any_of(into.pieces.begin(), into.pieces.end(),
                                           [&](const PieceRecord& p) { return p.name == piece.name; });
        if (duplicate) {
            into.errors.push_back(file + ": piece '" + piece.name + "': the name is used twice");
            continue;
        }
        into.pieces.push_back(std::move(piece));
    }
}

PieceCatalogue PieceCatalogueLoader::LoadFolder(const std::string& folder) {
    PieceCatalogue catalogue;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (ec) {
        catalogue.errors.push_back(folder + ": cannot read the folder");
        return catalogue;
    }
    // Directory order is unspecified; sorting keeps the piece order, and the winner among
    // duplicate names, the same on every run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path);
        std::stringstream text;
        // A file that cannot be opened yields empty text, which ParseText reports as not being a
        // JSON object.
        text << in.rdbuf();
        ParseText(text.str(), path.filename().string(), catalogue);
    }
    return catalogue;
}

PieceCatalogue PieceCatalogueLoader::LoadResources(const std::string& folder) {
    PieceCatalogue catalogue;
    std::vector<std::string> files = engine::Resources::ListFiles(folder);
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        // The length test must come first, since size() - 5 would wrap around for shorter names
        // and make compare throw.
        if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) continue;
        const std::optional<std::string> text = engine::Resources::LoadText(file);
        if (!text) {
            catalogue.errors.push_back(file + ": cannot be read");
            continue;
        }
        ParseText(*text, file, catalogue);
    }
    if (files.empty()) catalogue.errors.push_back(folder + ": no piece files");
    return catalogue;
}

} // namespace lanebound
