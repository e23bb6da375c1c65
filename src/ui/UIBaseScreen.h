// Base of every screen and popup the screen controller shows: show and hide switch the screen's
// object on and off; focus, init and reset are hooks the screens fill in. Also the small helpers
// the screens share (button wiring, the run's statistics).
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class UIButton;
}

namespace lanebound {

class GameStats;

class UIBaseScreen : public engine::Component {
public:
    // The screen is in front again (the popup above it closed). Base: nothing.
    virtual void GainFocus() {}
    // Switches the screen's object off; isActive becomes false.
    virtual void Hide();
    // Once, right after the controller loaded the screen from its template. Base: nothing.
    virtual void Init() {}
    // Something (a popup) now covers the screen. Base: nothing.
    virtual void LooseFocus() {}
    // Switches the screen's object on; isActive becomes true.
    virtual void Show();
    // An already visible popup was pushed again. Base: nothing.
    virtual void Reset() {}

    bool isActive() const { return _isActive; }

    // Name of the popup under which this popup was opened, or empty.
    std::string parentScreen;

    void OnDestroy() override;

protected:
    // Runs action on every click of button (nothing when button is null). Call from Awake; the
    // subscription ends with the screen.
    void OnButtonClick(engine::UIButton* button, std::function<void()> action);
    // The statistics of the current run: the game controller's, else the scene's.
    static GameStats* RunStats();

private:
    struct ButtonHook {
        engine::WeakRef<engine::UIButton> button;
        engine::EventHandle handle = 0;
    };

    bool _isActive = false;
    std::vector<ButtonHook> _buttonHooks;
};

} // namespace lanebound
