// Base of every screen and popup the screen controller shows: show and hide switch the screen's
// object on and off; focus, init and reset are hooks the screens fill in. A screen may name
// templates loaded under it when it is made (dynamicallyLoadedElements), a footer bar with one of
// its buttons marked, and the coin box. Also the small helpers the screens share (button wiring,
// the run's statistics).
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class UIButton;
} // namespace engine

namespace lanebound {

class GameStats;

class UIBaseScreen : public engine::Component {
public:
    // The screen is in front again (the popup above it closed). Base: nothing.
    virtual void GainFocus() {}
    // Switches the screen's object off; isActive becomes false.
    virtual void Hide();
    // Once, right after the controller loaded the screen from its template. Base: every
    // dynamically loaded element is made as a child.
    virtual void Init();
    // On the first show: the footer bar from FooterPrefab, its selected button marked; raised by
    // FOOTER_IPHONEX_OFFSET on the iPhoneX device type.
    virtual void InitFooter();
    // Something (a popup) now covers the screen. Base: nothing.
    virtual void LooseFocus() {}
    // Switches the screen's object on; isActive becomes true.
    virtual void Show();
    // An already visible popup was pushed again. Base: nothing.
    virtual void Reset() {}

    bool isActive() const { return _isActive; }

    static constexpr const char* COINBOX_TEMPLATE = "Prefabs/DynamicLoad/CoinboxQuick";
    static constexpr float FOOTER_IPHONEX_OFFSET = 102.0f;
    static constexpr float COINBOX_IPHONEX_OFFSET = -132.0f;
    // The child a footer button shows while it is the selected one.
    static constexpr const char* FOOTER_SELECTED_MARK = "Selected";

    // Makes the coin box under the screen, showing the coin and the key balance as asked.
    void InitializeCoinbox(bool coinsEnabled, bool keysEnabled);
    // True when the screen is taller than 16:9 (height / width > 1.77778).
    static bool IsOutOfProportion();
    static bool IsOutOfProportion(float width, float height);

    // Templates made as children in Init.
    std::vector<std::string> dynamicallyLoadedElements;
    // The footer bar's template ("" for none) and the name of its button to mark.
    std::string FooterPrefab;
    std::string selectedFooterButton;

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

    // A template made under the screen, or nullptr (logged) when it cannot be.
    engine::GameObject* LoadElement(const std::string& path);

    bool _isActive = false;
    bool _footerMade = false;
    std::vector<ButtonHook> _buttonHooks;
};

} // namespace lanebound
