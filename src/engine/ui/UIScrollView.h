// A scrolling list: dragging a pointer that went down on a widget below it moves its content
// transform along the allowed axes. With restrictWithinPanel the content's widgets are kept from
// leaving the clip region of the panel on the same object.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

class Transform;

class UIScrollView : public Component {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };

    Movement movement = Movement::Vertical;
    // The transform that moves; the first child when not set.
    Transform* content = nullptr;
    bool restrictWithinPanel = true;

    Event<> OnDragStarted;
    Event<> OnDragFinished;

    bool IsDragging() const { return _dragging; }
    // Moves the content by canvas units (only along the allowed axes), then restricts it.
    void MoveRelative(const glm::vec2& canvasDelta);
    // Back to where the content was when the scroll view awoke.
    void ResetPosition();
    // The rectangle around every shown widget of the content, in canvas units; none when empty.
    std::optional<Rect> ContentBounds() const;

    // Called by UIInput.
    void BeginDrag();
    void DragByScreenDelta(const glm::vec2& screenDelta);
    void EndDrag();

    void Awake() override;

private:
    Transform* Content();
    glm::vec3 _startPosition{0.0f};
    bool _dragging = false;
};

} // namespace engine
