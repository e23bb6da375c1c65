// One canvas scale for every widget, text and anchor, the text scale of labels, and labels that
// follow their transform's scale like their box does.
#include "engine/render/Screen.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class UICanvasScaleTest : public testing_support::EngineFixture {
protected:
    UICanvasScaleTest() : rootObject(world().CreateGameObject("UI")), root(rootObject.AddComponent<UIRoot>()) {}
    // The default headless screen is 540 x 960: half a pixel per unit of the 1080 x 1920 canvas.
    static constexpr float FIT = 0.5f;

    GameObject& rootObject;
    UIRoot& root;
};

TEST_F(UICanvasScaleTest, TheCanvasScaleGrowsWidgetsAndKeepsAnchorsToTheEdges) {
    // A group scaled under the root, with a widget pinned to the top-right corner inside it.
    struct Case {
        float canvasScale, groupScale;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{2.0f, 1.0f}, Case{1.0f, 2.0f}, Case{1.5f, 2.0f}}) {
        SCOPED_TRACE(testing::Message() << "canvas " << c.canvasScale << ", group " << c.groupScale);
        root.scale = c.canvasScale;
        GameObject& group = world().CreateGameObject("Group", &rootObject.transform());
        group.transform().SetLocalScale({c.groupScale, c.groupScale, 1.0f});
        GameObject& pinned = world().CreateGameObject("Pinned", &group.transform());
        UIWidget& widget = pinned.AddComponent<UIWidget>();
        widget.width = 100.0f;
        widget.height = 50.0f;
        widget.anchor = UIWidget::Anchor::TopRight;
        widget.anchorOffset = {-40.0f, -90.0f};
        Frames(1);

        EXPECT_FLOAT_EQ(root.PixelScale(), FIT * c.canvasScale);
        EXPECT_FLOAT_EQ(root.ActiveWidth(), 1080.0f / c.canvasScale);
        // The offset is in the group's units, the corner stays the screen's.
        const Rect canvas = root.CanvasRect();
        const glm::vec2 expected = canvas.Max() + glm::vec2(-40.0f, -90.0f) * c.groupScale;
        EXPECT_NEAR(widget.CanvasPosition().x, expected.x, 1e-3f);
        EXPECT_NEAR(widget.CanvasPosition().y, expected.y, 1e-3f);
        // On screen the box is as large as both scales make it, and the corner is the screen's.
        const Rect screen = widget.ScreenRect();
        EXPECT_NEAR(screen.width, 100.0f * FIT * c.canvasScale * c.groupScale, 1e-3f);
        EXPECT_NEAR(screen.x + screen.width * 0.5f, 540.0f - 40.0f * FIT * c.canvasScale * c.groupScale, 1e-3f);
        world().Destroy(group);
        Frames(1);
    }
}

TEST_F(UICanvasScaleTest, LabelsAskForTextAsLargeAsTheirScalesAndShrinkOnlyWhereAllowed) {
    GameObject& screen = world().CreateGameObject("Screen", &rootObject.transform());
    UIPanel& panel = screen.AddComponent<UIPanel>();
    GameObject& labelObject = world().CreateGameObject("Label", &screen.transform());
    UILabel& label = labelObject.AddComponent<UILabel>();
    label.text = "1000000";
    label.fontSize = 40.0f;
    struct Case {
        float canvasScale, transformScale, rootText, panelText;
        bool shrinkToFit;
        float designed, wanted, smallest; // pixels
    };
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 0.0f, false, 20.0f, 20.0f, 20.0f},
        // The transform's scale reaches the text as it does the box (a pulsing number pulses).
        {1.0f, 1.5f, 1.0f, 0.0f, false, 30.0f, 30.0f, 30.0f},
        {2.0f, 1.0f, 1.0f, 0.0f, false, 40.0f, 40.0f, 40.0f},
        // The text scale asks for more, never draws smaller than designed unless it may shrink.
        {1.0f, 1.0f, 2.0f, 0.0f, false, 20.0f, 40.0f, 20.0f},
        {1.0f, 1.0f, 2.0f, 0.0f, true, 20.0f, 40.0f, 0.0f},
        {1.0f, 1.0f, 0.5f, 0.0f, false, 20.0f, 20.0f, 20.0f},
        // A panel with its own text scale (a screen scaled whole) overrides the root's.
        {1.0f, 2.0f, 2.0f, 1.0f, false, 40.0f, 40.0f, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "canvas " << c.canvasScale << ", transform " << c.transformScale << ", root text "
                                        << c.rootText << ", panel text " << c.panelText << ", shrink " << c.shrinkToFit);
        root.scale = c.canvasScale;
        root.textScale = c.rootText;
        panel.textScale = c.panelText;
        label.shrinkToFit = c.shrinkToFit;
        labelObject.transform().SetLocalScale({c.transformScale, c.transformScale, 1.0f});
        EXPECT_FLOAT_EQ(label.PixelFontSize(), c.designed);
        EXPECT_FLOAT_EQ(label.WantedPixelFontSize(), c.wanted);
        EXPECT_FLOAT_EQ(label.SmallestPixelFontSize(), c.smallest);
        UIDrawItem item;
        ASSERT_TRUE(label.FillDrawItem(item));
        EXPECT_FLOAT_EQ(item.fontSize, c.wanted);
        EXPECT_FLOAT_EQ(item.smallestFontSize, c.smallest);
    }
}

} // namespace
