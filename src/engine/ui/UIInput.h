// Touch and mouse handling of the widget kit: a pointer pressed on a widget presses the nearest
// button above it; releasing it over the same button clicks; dragging past the drag threshold
// hands the pointer to the nearest scroll view above instead (and cancels the press).
// Each Input phase it reads the frame's touches and the left mouse button from the Input service;
// tests and tools may also feed pointers directly. Screen pixels, origin bottom-left; id -1 is
// the mouse, 0 and up are fingers.
#pragma once

#include "engine/app/FramePhase.h"
#include "engine/scene/WeakRef.h"
#include "engine/scene/World.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Engine;
class UIButton;
class UIScrollView;
class UIWidget;

class UIInput : public WorldService, public FrameListener {
public:
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    static constexpr int MOUSE_ID = -1;

    // Pixels a pointer must travel before a press becomes a drag.
    float mouseDragThreshold = 4.0f;
    float touchDragThreshold = 40.0f;

    explicit UIInput(Engine& engine);
    ~UIInput() override;

    // Feeds one pointer event. Returns true when the widget kit took it (a widget is under a new
    // press, or the pointer was already held by the kit), so game input can ignore it.
    bool ProcessPointer(int id, Phase phase, const glm::vec2& screen);
    // The topmost touch-taking widget under the pixel, or nullptr.
    UIWidget* HitTest(const glm::vec2& screen) const;
    bool IsPointerOverUI(const glm::vec2& screen) const { return HitTest(screen) != nullptr; }
    // Whether any pointer / this finger is held by the widget kit now (game gestures skip those).
    bool AnyPointerHeld() const { return !_pointers.empty(); }
    bool IsPointerHeld(int id) const;

    void OnFramePhase(FramePhase phase) override;

private:
    struct Pointer {
        int id;
        glm::vec2 start;
        glm::vec2 last;
        WeakRef<UIWidget> pressedWidget;
        WeakRef<UIButton> button;
        WeakRef<UIScrollView> scrollView;
        bool dragging = false;
    };

    Pointer* Find(int id);
    void Release(Pointer& pointer, const glm::vec2& screen, bool cancelled);
    void ReadInput();

    Engine& _engine;
    std::vector<Pointer> _pointers;
};

} // namespace engine
