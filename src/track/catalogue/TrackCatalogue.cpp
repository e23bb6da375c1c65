#include "track/catalogue/TrackCatalogue.h"

#include "track/Track.h"
#include "track/catalogue/PieceCatalogueLoader.h"
#include "track/catalogue/TrackSceneBuilder.h"

#include "engine/core/Log.h"

namespace lanebound {

void TrackCatalogue::Awake() {
    const PieceCatalogue catalogue = PieceCatalogueLoader::LoadResources(folder);
    // Broken pieces are named and left out; the rest of the catalogue still plays.
    for (const std::string& error : catalogue.errors) engine::Log::Error(error);
    builtPieces = static_cast<int>(TrackSceneBuilder::Build(world(), catalogue, Track::Instance()).pieces.size());
}

} // namespace lanebound
