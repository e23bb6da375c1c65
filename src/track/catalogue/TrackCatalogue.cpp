#include "track/catalogue/TrackCatalogue.h"

#include "track/Track.h"
#include "track/catalogue/PieceCatalogueLoader.h"
#include "track/catalogue/TrackSceneBuilder.h"

#include "engine/core/Log.h"
#include "engine/data/DataRefusals.h"

namespace lanebound {

namespace {

// A run needs an ordinary piece it can draw at its start and the tutorial's piece; without them
// the game would start with no track or silently skip the tutorial.
void RefuseWhatCannotMakeARun(const PieceCatalogue& catalogue, const std::string& folder) {
    bool drawable = false, tutorial = false, flight = false;
    for (const PieceRecord& piece : catalogue.pieces) {
        if (piece.list == PieceList::Ordinary && piece.probability > 0 && piece.zMinimum <= 0.0f &&
            (!piece.zMaximum || *piece.zMaximum > 0.0f))
            drawable = true;
        tutorial = tutorial || (piece.list == PieceList::Fixed && piece.role == PieceRole::Tutorial);
        flight = flight || piece.list == PieceList::Flight;
    }
    if (!drawable)
        engine::DataRefusals::Refuse(folder, "no ordinary piece can be drawn at the start of a run (each needs a "
                                             "probability above 0 and a z range that starts at 0)");
    if (!tutorial) engine::DataRefusals::Refuse(folder, "no fixed piece has the role \"tutorial\"; the first run has no tutorial");
    if (!flight) engine::DataRefusals::Warn(folder, "no flight pieces; a flypack flight lays no track");
}

} // namespace

void TrackCatalogue::Awake() {
    const PieceCatalogue catalogue = PieceCatalogueLoader::LoadResources(folder);
    // Broken pieces are named and left out; the rest of the catalogue still plays.
    for (const std::string& error : catalogue.errors) engine::Log::Error(error);
    RefuseWhatCannotMakeARun(catalogue, folder);
    builtPieces = static_cast<int>(TrackSceneBuilder::Build(world(), catalogue, Track::Instance()).pieces.size());
}

} // namespace lanebound
