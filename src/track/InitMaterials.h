// A marker for world objects whose renderers draw with the scene theme's run-time material
// copies: when the object starts, every renderer below it (inactive ones too) is handed to the
// theme.
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class InitMaterials : public engine::Component {
public:
    void Start() override;
};

} // namespace lanebound
