// The screen stack and popup queue, by name. So far it keeps the names (top screen, head popup)
// and the queued unlock celebrations; loading templates and showing widgets build on this.
#pragma once

#include "powerups/Helmet.h"
#include "profile/Characters.h"
#include "profile/Helmets.h"

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace lanebound {

class UIScreenController : public engine::Component {
public:
    // A celebration queued by an unlock animation, waiting for the celebration popup.
    struct UnlockCelebration {
        bool isHelmet = false;
        Characters::CharacterType character = Characters::CharacterType::none;
        int themeIndex = 0;
        Helmets::HelmType helmet = Helmets::HelmType::notset;
        Helmet::HelmAbility ability = Helmet::HelmAbility::None;
    };

    // The scene's screen controller, found on first use and cached; nullptr when the scene has none.
    static UIScreenController* Instance();
    static bool isInstanced() { return Instance() != nullptr; }

    // Activates the main menu "FrontUI".
    virtual void ShowMainMenu() { PushScreen("FrontUI"); }
    // The endless run is over: shows the game-over screen "EndlessGameoverUI".
    virtual void EndlessGameOverTriggered() { PushScreen("EndlessGameoverUI"); }
    void PushScreen(const std::string& name);
    // Shows a popup at once, in front of the current one.
    void PushPopup(const std::string& name);
    // Appends a popup to the queue.
    void QueuePopup(const std::string& name) { _popupQueue.push_back(name); }
    // Closes the head popup (nothing when none is shown).
    void ClosePopup();
    // The empty string stands for none.
    std::string GetTopScreenName() const;
    std::string GetCurrentPopupName() const;

    // Queue the unlock celebration of a character theme / helmet.
    void ShowUnlockAnimationForCharacter(Characters::CharacterType type, int themeIndex);
    void ShowUnlockAnimationForHelmet(Helmets::HelmType type, Helmet::HelmAbility ability);
    const std::vector<UnlockCelebration>& QueuedCelebrations() const { return _celebrations; }

private:
    // Shows the celebration popup unless it is already the head popup.
    void QueueChest();

    std::vector<std::string> _screenStack;
    std::vector<std::string> _popupQueue;
    std::vector<UnlockCelebration> _celebrations;
};

} // namespace lanebound
