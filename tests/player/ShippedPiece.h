// Shipped track pieces for the runner's tests: looked up by name in Resources/Track and built into
// a runner scene at a chosen z, so the real runner runs the catalogue's own lane maps.
#pragma once

#include "player/RunnerScene.h"
#include "track/TrackPiece.h"
#include "track/catalogue/PieceBuilder.h"
#include "track/catalogue/PieceCatalogueLoader.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lanebound::runner_test {

inline const PieceRecord& ShippedPiece(const std::string& name) {
    static const PieceCatalogue catalogue =
        PieceCatalogueLoader::LoadFolder(std::string(LANEBOUND_RESOURCES_DIR) + "/Track");
    const auto it = std::find_if(catalogue.pieces.begin(), catalogue.pieces.end(),
                                 [&](const PieceRecord& p) { return p.name == name; });
    if (it == catalogue.pieces.end()) throw std::runtime_error(name + " is missing from the catalogue");
    return *it;
}

// Builds the piece in one scene build and moves it to start at z.
inline TrackPiece& BuildShippedPiece(RunnerScene& scene, const PieceRecord& record, float z) {
    engine::World& w = scene.world();
    w.BeginBuild();
    engine::GameObject& holder = w.CreateGameObject("Pieces");
    TrackPiece& piece = PieceBuilder::Build(w, record, holder.transform(), 0.0f);
    w.EndBuild();
    piece.transform().SetPosition({0.0f, 0.0f, z});
    return piece;
}

} // namespace lanebound::runner_test
