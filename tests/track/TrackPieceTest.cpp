// A piece's obstacles, hidden by the helmet or a revive and restored when the piece is laid
// again, its check points, and bridge check points following the bridges.
#include "TrackFixture.h"

#include "track/Bridge.h"
#include "track/TrackObject.h"
#include "track/catalogue/PieceBuilder.h"
#include "track/catalogue/PieceCatalogueLoader.h"

#include "engine/physics/BoxCollider.h"

using namespace lanebound;
using track_testing::TrackFixture;

class Pieces : public TrackFixture {
protected:
    // An obstacle in the piece's local space. The box is 10 units deep around z, so its front is
    // at z - 5; the default layer 12 is one that can be hidden.
    engine::GameObject& Obstacle(TrackPiece& piece, const char* name, float z, int layer = 12) {
        engine::GameObject& o = world().CreateGameObject(name, &piece.transform());
        o.transform().SetLocalPosition({0.0f, 0.0f, z});
        o.SetLayer(layer);
        o.AddComponent<FlagObject>();
        // The collider reaches 5 units in front of the object.
        o.AddComponent<engine::BoxCollider>().SetSize({10.0f, 10.0f, 10.0f});
        return o;
    }
};

TEST_F(Pieces, HidesFlaggedObstaclesBeforeTheLimitAndRestoresThem) {
    TrackPiece& piece = MakePiece("piece");
    engine::GameObject& near = Obstacle(piece, "near", 20.0f);
    engine::GameObject& edge = Obstacle(piece, "edge", 55.0f);   // front exactly at 50
    engine::GameObject& fixed = Obstacle(piece, "fixed", 10.0f, 16);
    engine::GameObject& gone = Obstacle(piece, "gone", 30.0f);
    // The front edge is compared with the limit of 50, and must lie before it. The fronts are at
    // 15 for near, 25 for gone and 50 for edge, so near and gone are hidden and edge stays. Fixed
    // has its front at 5 and stays only because of its layer.
    piece.DeactivateObstacles(50.0f);
    EXPECT_EQ(near.transform().LocalPosition().y, -1000.0f);
    EXPECT_EQ(edge.transform().LocalPosition().y, 0.0f);
    EXPECT_EQ(fixed.transform().LocalPosition().y, 0.0f) << "layer 16 is never hidden";
    // Hides an already hidden obstacle a second time from another x. If that replaced the first
    // record, the restore would put it at x 3 and y -1000.
    near.transform().SetLocalPosition({3.0f, -1000.0f, 20.0f});
    piece.DeactivateObstacle(near.transform());
    // This obstacle is hidden and then destroyed, so the restore meets a record whose object is
    // gone and has to pass over it.
    world().Destroy(gone);
    Frames(1);
    piece.RestoreHiddenObstacles();
    EXPECT_EQ(near.transform().LocalPosition(), glm::vec3(0.0f, 0.0f, 20.0f)) << "the first recorded place wins";
    EXPECT_EQ(piece.HiddenObstacleCount(), 0);
}

TEST_F(Pieces, CheckPointLanes) {
    TrackPiece& bare = MakePiece("bare");
    // Without check points there is no lane to give, and the answer is -1.
    EXPECT_EQ(bare.GetLastCheckPoint_Number(100.0f), -1);
    // Each check point is a lane and a z within the piece, given out of z order on purpose: the
    // answers below are right only if the order in the list does not matter.
    TrackPiece& piece = MakePiece("piece", [](TrackPiece& p) { p.CheckPoints = {{2, 60.0f}, {0, 10.0f}, {1, 30.0f}}; });
    piece.transform().SetPosition({0.0f, 0.0f, 1000.0f});
    EXPECT_EQ(piece.GetLastCheckPoint_Number(900.0f), 0) << "before every check point: the first one's lane";
    // The argument is a world z, and the piece starts at 1000. So 1040 is 40 into the piece, past
    // the check points at 10 and 30 but not the one at 60, which gives lane 1; 1070 is past all
    // three and gives lane 2.
    EXPECT_EQ(piece.GetLastCheckPoint_Number(1040.0f), 1);
    EXPECT_EQ(piece.GetLastCheckPoint_Number(1070.0f), 2);
}

TEST_F(Pieces, BridgeCheckPointsFollowTheBridgeLanes) {
    TrackPiece& piece = MakePiece("piece", [](TrackPiece& p) { p.CheckPoints = {{1, 10.0f}}; });
    engine::GameObject& deck = world().CreateGameObject("deck", &piece.transform());
    auto& bridge = piece.gameObject().AddComponent<Bridge>();
    bridge.bridges = {&deck.transform()};
    deck.transform().SetLocalPosition({20.0f, 0.0f, 0.0f});
    // Moving the deck changes nothing by itself; Reset reads its x and writes the lane to the
    // check point. An x of 20 gives lane 2, and -20 gives lane 0.
    bridge.Reset();
    EXPECT_EQ(piece.CheckPoints[0].TrackNumber, 2);
    deck.transform().SetLocalPosition({-20.0f, 0.0f, 0.0f});
    bridge.Reset();
    EXPECT_EQ(piece.CheckPoints[0].TrackNumber, 0);
}

// A lane-map check point before the bridge: once the piece has sorted its check points by z the
// bridge still moves its own one, and the lane map's keeps its lane.
TEST_F(Pieces, ABridgeMovesItsOwnCheckPointAfterThePieceSortsThem) {
    PieceCatalogue catalogue;
    // The k in row 1 is a check point in lane 2, and the bridge over the water in rows 3 and 4
    // lies in lane 1. Only the first is written in the map; the second check point expected below
    // belongs to the bridge.
    PieceCatalogueLoader::ParseText(R"({"list": "ordinary", "rowLength": 10, "pieces": [{"name": "mixed",
        "rows": [".. .. ..", ".. .. .k", ".. .. ..", "W. =. W.", "W. =. W.", ".. .. .."]}]})",
                                    "mixed.json", catalogue);
    // The error text is read only when there is one, since front() on an empty vector is
    // undefined.
    ASSERT_EQ(catalogue.pieces.size(), 1u) << (catalogue.errors.empty() ? "" : catalogue.errors.front());
    world().BeginBuild();
    engine::GameObject& holder = world().CreateGameObject("Pieces");
    TrackPiece& piece = PieceBuilder::Build(world(), catalogue.pieces.front(), holder.transform(), 0.0f);
    world().EndBuild();
    Bridge* bridge = piece.gameObject().GetComponent<Bridge>();
    ASSERT_NE(bridge, nullptr);
    ASSERT_EQ(piece.CheckPoints.size(), 2u);
    // Confirms the order by z that the checks below rely on: index 0 is the lane map's check point
    // and index 1 the bridge's.
    ASSERT_LT(piece.CheckPoints[0].Z, piece.CheckPoints[1].Z);
    // The z values are kept to show later that each index still holds the same check point, so a
    // changed lane cannot come from a changed order.
    const float laneMapZ = piece.CheckPoints[0].Z, bridgeZ = piece.CheckPoints[1].Z;

    // Only x changes, from the middle lane to lane 0; the bridge keeps its z, so its check point
    // should change lane from 1 to 0 and stay in place.
    bridge->bridges[0]->SetPosition({PieceBuilder::LaneX(0), 0.0f, bridge->bridges[0]->Position().z});
    bridge->Reset();
    EXPECT_EQ(piece.CheckPoints[0].Z, laneMapZ);
    EXPECT_EQ(piece.CheckPoints[0].TrackNumber, 2) << "the lane map's check point keeps its lane";
    EXPECT_EQ(piece.CheckPoints[1].Z, bridgeZ);
    EXPECT_EQ(piece.CheckPoints[1].TrackNumber, 0) << "the bridge's check point follows the bridge";
}
