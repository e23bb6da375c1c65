// The one-line text message under the notices (the tutorial's instructions): shown for two seconds
// of game time, squashed away in 0.2 s, then half a second later the next message may come. Its
// waits are in game time, so a message stays up while the game is paused or the run holds.
#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class UILabel;
}

namespace lanebound {

class UIMessageHelper : public engine::Component {
public:
    static constexpr float SHOW_SECONDS = 2.0f;
    static constexpr float SQUASH_SECONDS = 0.2f;
    static constexpr float GAP_SECONDS = 0.5f;

    void Awake() override;
    void Update() override;
    // Shows `text` (font size 40, 50 for big text) and tells the controller when it is gone.
    void ShowMessage(const std::string& text, bool bigText = false);
    // Takes the message off at once (nothing of a run stays on the menus); no next one is asked for.
    void Clear();
    // Hides the label, remembering whether it held a text.
    void DisableShowLabel();
    // Hides the label, or shows it again unless it was hidden for good.
    void SetTemporaryHidden(bool hidden);
    // The text on screen now; empty when none shows.
    const std::string& Showing() const;

    // The label on the same object.
    engine::UILabel* _label = nullptr;
    engine::Color shownColor = engine::Color::White();
    float fontSize = 40.0f;
    float bigFontSize = 50.0f;

private:
    enum class Phase { Idle, Showing, Squashing, Gap };

    Phase _phase = Phase::Idle;
    float _timer = 0.0f;
    bool _wasPermanentlyHidden = false;
    float _scaleY = 1.0f;
};

} // namespace lanebound
