// Base of the layouts (grid, table): which children they arrange, and when. A layout places its
// children at start and again at the end of any frame in which repositionNow was set.
#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class Transform;

class UILayout : public Component {
public:
    // Inactive children take no place.
    bool hideInactive = true;
    // Children in name order rather than hierarchy order.
    bool sorted = false;
    bool repositionNow = false;

    // Places the children now.
    virtual void Reposition() = 0;

    void Start() override { Reposition(); }
    void LateUpdate() override {
        if (repositionNow) Reposition();
    }

protected:
    // The children to arrange, in order; clears repositionNow.
    std::vector<Transform*> TakeChildren();
};

} // namespace engine
