// Shows every renderer below its object only while the piece is alive.
#pragma once

#include "track/RendererActivator.h"

#include <vector>

namespace lanebound {

class RenderersActivator : public RendererActivator {
public:
    void Setup() override;

    std::vector<engine::Component*> renderers;

protected:
    void Show(bool visible) override;
};

} // namespace lanebound
