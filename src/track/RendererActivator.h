// Shows its object's renderer only while the piece is alive.
#pragma once

#include "track/BaseO.h"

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

} // namespace lanebound
