// The sound on/off switch: two halves (`on`, `off`) showing the sound option; a click on the
// shown half (a button) switches the option over (stored; the listener volume follows at once).
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace lanebound {

class SoundButton : public engine::Component {
public:
    engine::GameObject* on = nullptr;
    engine::GameObject* off = nullptr;

    void ClickON();
    void ClickOFF();

    void Start() override;

private:
    void Show(bool soundOn);
};

} // namespace lanebound
