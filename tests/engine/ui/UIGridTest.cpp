// Grid and table layout positions.
#include "engine/ui/UIGrid.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Supplies children of a known size, so that expected positions can be worked out by hand.
class UILayoutTest : public testing_support::EngineFixture {
protected:
    // Numbering restarts at Cell0 with each call, so names can repeat under one parent. The world
    // creates the objects; the vector only points to them.
    std::vector<GameObject*> Children(GameObject& parent, int n, float w = 100.0f, float h = 100.0f) {
        std::vector<GameObject*> out;
        for (int i = 0; i < n; ++i) {
            GameObject& c = world().CreateGameObject("Cell" + std::to_string(i), &parent.transform());
            UIWidget& widget = c.AddComponent<UIWidget>();
            widget.width = w;
            widget.height = h;
            out.push_back(&c);
        }
        return out;
    }
};

TEST_F(UILayoutTest, GridFillsLinesOfMaxPerLineCells) {
    struct Case {
        UIGrid::Arrangement arrangement;
        std::vector<glm::vec2> expected;
    };
    // Lines hold two cells, and y falls as rows go down. For the fifth visible cell, index 4,
    // Horizontal gives column 0, row 2, so (0, -160); Vertical gives column 2, row 0, so (240, 0).
    const Case cases[] = {
        {UIGrid::Arrangement::Horizontal, {{0, 0}, {120, 0}, {0, -80}, {120, -80}, {0, -160}}},
        {UIGrid::Arrangement::Vertical, {{0, 0}, {0, -80}, {120, 0}, {120, -80}, {240, 0}}},
    };
    for (const Case& c : cases) {
        GameObject& gridObject = world().CreateGameObject("Grid");
        UIGrid& grid = gridObject.AddComponent<UIGrid>();
        grid.arrangement = c.arrangement;
        grid.cellWidth = 120.0f;
        grid.cellHeight = 80.0f;
        grid.maxPerLine = 2;
        std::vector<GameObject*> cells = Children(gridObject, 6);
        cells[2]->SetActive(false); // hidden cells take no place
        // Dropped from the list as well, so that index i matches the i-th visible cell: five
        // remain for five expected positions.
        cells.erase(cells.begin() + 2);
        grid.Reposition();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(glm::vec2(cells[i]->transform().LocalPosition()), c.expected[i]);
        }
    }
}

TEST_F(UILayoutTest, GridRepositionsOnRequestAtTheEndOfTheFrame) {
    GameObject& gridObject = world().CreateGameObject("Grid");
    UIGrid& grid = gridObject.AddComponent<UIGrid>();
    grid.cellWidth = 50.0f;
    std::vector<GameObject*> cells = Children(gridObject, 2);
    // The first frame lays out the grid without a request.
    Frames(1);
    EXPECT_EQ(cells[1]->transform().LocalPosition().x, 50.0f);
    // A child added later is placed once repositionNow is set: as the third cell it goes to 2 * 50
    // = 100.
    cells.push_back(Children(gridObject, 1).front());
    grid.repositionNow = true;
    Frames(1);
    EXPECT_EQ(cells[2]->transform().LocalPosition().x, 100.0f);
}

TEST_F(UILayoutTest, TableStacksChildrenByTheirHeightsWithPadding) {
    GameObject& tableObject = world().CreateGameObject("Table");
    UITable& table = tableObject.AddComponent<UITable>();
    table.padding = {10.0f, 5.0f};
    GameObject& a = *Children(tableObject, 1, 200.0f, 100.0f).front();
    GameObject& b = *Children(tableObject, 1, 300.0f, 40.0f).front();
    table.Reposition();
    // Centred pivots: a's top-left corner sits at (10, -5), b's 110 units lower.
    EXPECT_EQ(glm::vec2(a.transform().LocalPosition()), glm::vec2(110.0f, -55.0f));
    // Padding applies above and below each child, so b's top is at -(5 + 100 + 5 + 5) = -115 and
    // its centre 20 lower, at -135. Across, 10 + 300 / 2 = 160.
    EXPECT_EQ(glm::vec2(b.transform().LocalPosition()), glm::vec2(160.0f, -135.0f));
}

} // namespace
