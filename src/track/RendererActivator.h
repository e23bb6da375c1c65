// Shows its object's renderer(s) only while the piece is alive; with `withChildren` every
// renderer below it.
#pragma once

#include "track/BaseO.h"

#include <vector>

namespace lanebound {

class RendererActivator : public BaseO {
public:
    void Setup() override;
    void OnActivate() override { Show(true); }
    void OnDeactivate() override { Show(false); }

    engine::Component* render = nullptr;

protected:
    virtual void Show(bool visible);
};

class RenderersActivator : public RendererActivator {
public:
    void Setup() override;

    std::vector<engine::Component*> renderers;

protected:
    void Show(bool visible) override;
};

} // namespace lanebound
