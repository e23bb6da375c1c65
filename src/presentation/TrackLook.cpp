// Lane beds and land strips for laid pieces.
#include "presentation/TrackLook.h"

#include "presentation/WorldLook.h"
#include "track/catalogue/PieceBuilder.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <string>

namespace lanebound {

namespace {

constexpr float BALLAST_WIDTH = 18.0f;
constexpr float BALLAST_HEIGHT = 0.3f;
// The sleeper models hold 1, 2, 4 or 8 sleepers, one every 10 units: a run of rows is laid with
// as few of them as its length allows.
constexpr int SLEEPER_BLOCKS[] = {8, 4, 2, 1};
constexpr float SLEEPER_SPACING = 10.0f;

// Makes a dressed child and returns its renderer for the caller to shape. Dress may overwrite the
// mesh's kind and model, so changes to the model must follow this call. A negative environment
// keeps the plain material.
engine::Renderer& Piece(engine::World& world, engine::Transform& parent, const char* name, const glm::vec3& at,
                        const char* look, int environment = -1) {
    engine::GameObject& o = world.CreateGameObject(name, &parent);
    o.transform().SetLocalPosition(at);
    auto& r = o.AddComponent<engine::Renderer>();
    r.castShadows = false;
    WorldLook::Dress(r, look, environment);
    return r;
}

// Lays one unbroken stretch of a lane; `from` and `to` are both included, so rows 2 to 4 start at
// 2 row lengths and run for 3.
void LaneBed(engine::World& world, engine::Transform& root, const PieceRecord& spec, int lane, int from, int to) {
    const float x = PieceBuilder::LaneX(lane);
    const float z0 = spec.rowLength * static_cast<float>(from);
    const float length = spec.rowLength * static_cast<float>(to + 1 - from);
    engine::Renderer& ballast = Piece(world, root, "Ballast", {x, 0.0f, z0}, "Ballast");
    // The object sits at the near end of the stretch, so the box is centred half its length ahead,
    // and half its height up to rest on y = 0.
    ballast.mesh.center = {0.0f, BALLAST_HEIGHT * 0.5f, length * 0.5f};
    ballast.mesh.size = {BALLAST_WIDTH, BALLAST_HEIGHT, length};
    engine::Renderer& rails = Piece(world, root, "Rails", {x, 0.0f, z0}, "Rails");
    rails.mesh.center = {0.0f, 0.0f, length * 0.5f};
    rails.mesh.size = {1.0f, 1.0f, length};
    // Takes the largest block that still fits each time: 13 rows become 8, 4 and 1.
    for (int row = from; row <= to;) {
        int block = 1;
        for (int b : SLEEPER_BLOCKS) {
            if (row + b - 1 <= to) {
                block = b;
                break;
            }
        }
        const float z = spec.rowLength * static_cast<float>(row);
        engine::Renderer& sleepers = Piece(world, root, "Sleepers", {x, 0.0f, z}, "Sleepers");
        sleepers.mesh.model += std::to_string(block);
        // Stretches the model's 10-unit spacing to the row length, giving one sleeper per row:
        // rows of 15 units would need a scale of 1.5.
        sleepers.mesh.size = {1.0f, 1.0f, spec.rowLength / SLEEPER_SPACING};
        row += block;
    }
}

// Half the width of the track bed, lanes and walls included.
constexpr float TRACK_HALF_WIDTH = 30.0f;

} // namespace

void TrackLook::LayLaneBeds(engine::World& world, engine::Transform& pieceRoot, const PieceRecord& spec) {
    const int rows = static_cast<int>(spec.rows.size());
    for (int lane = 0; lane < 3; ++lane) {
        const auto bed = [&](int r) {
            const CellKind k = spec.rows[static_cast<std::size_t>(r)].cells[lane].kind;
            return k != CellKind::Water && k != CellKind::Bridge;
        };
        // Gathers neighbouring bed rows into one stretch: with 6 rows and water at row 2, the beds
        // are 0 to 1 and 3 to 5.
        for (int r = 0; r < rows;) {
            if (!bed(r)) {
                ++r;
                continue;
            }
            int end = r;
            while (end + 1 < rows && bed(end + 1)) ++end;
            LaneBed(world, pieceRoot, spec, lane, r, end);
            r = end + 1;
        }
    }
}

void TrackLook::LayLand(engine::World& world, engine::Transform& parent, int environment, float length, float trackHalfWidth) {
    for (float side : {-1.0f, 1.0f}) {
        // With a half width of 30 the centres lie at x = -330 and 330, so each strip's inner edge
        // meets the track bed.
        engine::Renderer& land = Piece(world, parent, "Land", {side * (trackHalfWidth + LAND_WIDTH * 0.5f), 0.0f, 0.0f}, "Land",
                                       environment);
        land.mesh.center = {0.0f, -0.5f, length * 0.5f};
        land.mesh.size = {LAND_WIDTH, 1.0f, length};
    }
}

void TrackLook::LayRunUp(engine::World& world, engine::Transform& track) {
    engine::GameObject& runUp = world.CreateGameObject("RunUp", &track);
    // Set back by its own length, so its far end meets the track's origin.
    runUp.transform().SetLocalPosition({0.0f, 0.0f, -RUN_UP});
    // A stand-alone record: LayLaneBeds reads just its row length and cell kinds, so default rows
    // are enough.
    PieceRecord spec;
    spec.rows.resize(static_cast<std::size_t>(RUN_UP / spec.rowLength));
    engine::Renderer& bed = Piece(world, runUp.transform(), "Ground", glm::vec3(0.0f), "Ground");
    bed.mesh.center = {0.0f, -0.5f, RUN_UP * 0.5f};
    bed.mesh.size = {2.0f * TRACK_HALF_WIDTH, 1.0f, RUN_UP};
    LayLaneBeds(world, runUp.transform(), spec);
    LayLand(world, runUp.transform(), 0, RUN_UP, TRACK_HALF_WIDTH);
}

} // namespace lanebound
