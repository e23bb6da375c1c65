// Reads the lane-map catalogue files into plain records, checking every row and field and naming
// the file and piece in each complaint; refused pieces are left out.
#pragma once

#include "track/catalogue/PieceRecord.h"

#include <string>

namespace lanebound {

class PieceCatalogueLoader {
public:
    // Reads one catalogue file's text; `file` names it in messages.
    static void ParseText(const std::string& text, const std::string& file, PieceCatalogue& into);
    // Reads every "*.json" file of the folder, in name order.
    static PieceCatalogue LoadFolder(const std::string& folder);
    // Reads every "*.json" text asset below the resources folder (e.g. "Track"), in name order.
    static PieceCatalogue LoadResources(const std::string& folder);
    // Parses one lane-map row ("| T. .c J. |"); false with a reason when malformed.
    static bool ParseRow(const std::string& text, RowSpec& row, std::string& error);
};

} // namespace lanebound
