// Buttons clicked through the Input service's touches: press and release inside only.
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Builds one button under a UI root for each test and counts its clicks through a subscription to
// OnClick.
class UIButtonTest : public testing_support::EngineFixture {
protected:
    UIButtonTest() {
        GameObject& rootObject = world().CreateGameObject("UIRoot");
        root = &rootObject.AddComponent<UIRoot>();
        // 540 x 960 pixels show the 1080 x 1920 canvas at half scale: the button's 200 x 100
        // units cover pixels 220..320 across and 455..505 up, around the screen centre.
        GameObject& o = world().CreateGameObject("PlayButton", &rootObject.transform());
        UISprite& sprite = o.AddComponent<UISprite>();
        sprite.width = 200.0f;
        sprite.height = 100.0f;
        button = &o.AddComponent<UIButton>();
        button->OnClick.Subscribe([this](UIButton&) { ++clicks; });
    }

    // Takes screen pixels. Press and release each get a frame of their own, so that the pressed
    // state can be sampled between them, before the release clears it.
    void Touch(glm::vec2 down, glm::vec2 up) {
        Input& input = world().Get<Input>();
        input.InjectTouch(0, TouchPhase::Began, down);
        Frames(1);
        pressedAfterDown = button->IsPressed();
        input.InjectTouch(0, TouchPhase::Ended, up);
        Frames(1);
    }

    UIRoot* root = nullptr;
    UIButton* button = nullptr;
    int clicks = 0;
    bool pressedAfterDown = false;
};

TEST_F(UIButtonTest, ClickNeedsPressAndReleaseInside) {
    struct Case {
        const char* name;
        glm::vec2 down, up;
        bool pressed;
        int clicks;
    };
    // The edge case presses the lower left corner (220, 455) and releases on the upper right one
    // (320, 505), so the bounds count as inside. In the third case y = 600 lies above the top edge
    // at 505, which cancels the click although the press was accepted.
    const Case cases[] = {
        {"inside, inside", {270, 480}, {300, 500}, true, 1},
        {"on the edge", {220, 455}, {320, 505}, true, 1},
        {"inside, outside", {270, 480}, {270, 600}, true, 0},
        {"outside, inside", {10, 10}, {270, 480}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one button and its subscription, so the count starts again for each.
        clicks = 0;
        Touch(c.down, c.up);
        EXPECT_EQ(pressedAfterDown, c.pressed);
        EXPECT_FALSE(button->IsPressed());
        EXPECT_EQ(clicks, c.clicks);
    }
}

// Switching off interactable stops the click but not the hit: the pointer still counts as over the
// UI.
TEST_F(UIButtonTest, NonInteractableButtonTakesTheTouchButDoesNotClick) {
    button->interactable = false;
    Touch({270, 480}, {270, 480});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(world().Get<UIInput>().IsPointerOverUI({270, 480}));
}

// Unlike a button that is not interactable, an inactive one lets the pointer through, so the same
// point no longer counts as over the UI.
TEST_F(UIButtonTest, HiddenButtonIsNotHit) {
    button->gameObject().SetActive(false);
    Touch({270, 480}, {270, 480});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(world().Get<UIInput>().IsPointerOverUI({270, 480}));
}

} // namespace
