// The screen stack and the popup queue, by name. Screens and popups are loaded from their
// templates ("Prefabs/screens/<name>", "Prefabs/popups/<name>") the first time they are needed and
// then only shown and hidden. A controller that does not sit on a widget canvas keeps the names
// alone (headless run-flow scenes); a name without a template is a screen nobody sees.
#pragma once

#include "profile/Characters.h"
#include "profile/HelmAbility.h"
#include "profile/Helmets.h"

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace lanebound {

class UIBaseScreen;

class UIScreenController : public engine::Component {
public:
    enum class DeviceType { Android = 0, iPhone = 1, iPad = 2, iPhoneX = 3 };

    // A celebration queued by an unlock animation, waiting for the celebration popup.
    struct UnlockCelebration {
        bool isHelmet = false;
        Characters::CharacterType character = Characters::CharacterType::none;
        int themeIndex = 0;
        Helmets::HelmType helmet = Helmets::HelmType::notset;
        HelmAbility ability = HelmAbility::None;
    };

    static constexpr const char* SCREEN_FOLDER = "Prefabs/screens/";
    static constexpr const char* POPUP_FOLDER = "Prefabs/popups/";

    // The scene's screen controller, found on first use and cached; nullptr when the scene has none.
    static UIScreenController* Instance();
    static bool isInstanced() { return Instance() != nullptr; }

    // Draws the first interstitial interval.
    void Awake() override;
    // Shows the main menu when LoadMenuOnStart is set.
    void Start() override;
    // The pause screen after a return from the background; the play-button flag once a run runs.
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Activates the main menu "FrontUI" (the stack receives its first screen here) once scene
    // loading has finished.
    virtual void ShowMainMenu();
    // The endless run is over (the game has banked it): "EndlessGameoverUI" is activated, unless
    // it is already on top.
    virtual void EndlessGameOverTriggered();
    // Unless the race result screen is on top: the missions leave the run, the result screen shows.
    void RaceGameOverTriggered();
    // Shows a screen: "FrontUI" over a game-over screen leaves the game first; "PauseUI" only while
    // a run is going on; a screen already in the stack comes back by closing those above it.
    void PushScreen(const std::string& name);
    // Hides and pops the top screen, then activates the named one in its place.
    void SwitchScreen(const std::string& name);
    // Hides and pops the top screen and shows the one below it (never the last one).
    void BackToPrevious();
    // Leaves a run for the menu: the game goes back to the top menu, unpaused, and "FrontUI" shows.
    void GoToMainMenuFromGame();
    // Shows a popup at once, in front of the current one (which returns when it closes).
    void PushPopup(const std::string& name);
    // Appends a popup to the queue; it shows when those before it have closed.
    void QueuePopup(const std::string& name);
    // Closes the head popup (nothing when none is queued) and shows the next one.
    void ClosePopup();
    // Closes the popup of that name wherever it waits: at the head as ClosePopup, behind another
    // popup it leaves the queue (and hides) so it does not come back when the one in front closes.
    void RemovePopup(const std::string& name);

    // Opens a screen or popup by its name alone, as a player would reach it: a popup (a name with
    // a template among the popups) is pushed in front, anything else is pushed as a screen.
    void OpenByName(const std::string& name);
    // Whether the name has a popup template.
    bool IsPopupName(const std::string& name) const;
    // The names of every screen and popup template under a resources folder, each list sorted.
    static std::vector<std::string> TemplateNames(const std::string& resourcesDir, bool popups);
    // Set before the game starts (lanebound --screen NAME): opened once the main menu shows.
    inline static std::string openAtMenu;

    // Queries; the empty string stands for none.
    std::string GetTopScreenName() const;
    std::string GetCurrentPopupName() const;
    // The loaded screen or popup of that name, or nullptr (not loaded yet, or no template).
    UIBaseScreen* GetScreenFromCache(const std::string& name) const;
    bool IsPopupAlreadyQueued(const std::string& name) const;
    bool IsPopupQueueEmpty() const { return _popupQueue.empty(); }
    bool isShowingPopup() const { return _popupActive; }
    bool GameIsFocused() const { return _gameIsFocused; }
    const std::vector<std::string>& ScreenStack() const { return _screenStack; }
    // True when the device reports any internet reachability (or has no network service).
    bool CheckNetwork() const;
    // The widget canvas's visible size in canvas units (the manual size without a canvas).
    float UIWidth() const;
    float UIHeight() const;

    // Queue the unlock celebration of a character theme / helmet.
    void ShowUnlockAnimationForCharacter(Characters::CharacterType type, int themeIndex);
    void ShowUnlockAnimationForHelmet(Helmets::HelmType type, HelmAbility ability);
    const std::vector<UnlockCelebration>& QueuedCelebrations() const { return _celebrations; }

    // Parents of the loaded screens and popups; the controller's own object when not set.
    engine::Transform* screenAnchor = nullptr;
    engine::Transform* popupAnchor = nullptr;
    bool LoadMenuOnStart = false;
    // Range of the menu-visit count between two interstitial adverts.
    int repeadShowAdMinLength = 4;
    int repeadShowAdMaxLength = 7;
    DeviceType curDeviceType = DeviceType::Android;
    // One-shot flags of the popup queue.
    bool doSaveAndDelayRemainingPopups = false;
    bool ignoreLastPopupClosed = false;

    // Set by the play buttons; while set, focus changes neither save nor pause.
    inline static bool isGetBtnPressed = false;

    // A screen or popup became visible.
    engine::Event<const std::string&> OnChangedScreen;
    engine::Event<> OnPopupShown;
    engine::Event<const std::string&> OnPopupClosed;
    engine::Event<> OnLastPopupClosed;
    inline static engine::Event<> OnApplicationResumed;

    // Every queued popup moves aside (see RequeueDelayedPopups).
    void SaveAndDelayPopups();
    void RequeueDelayedPopups();

private:
    engine::Routine ShowMainMenuWhenLoaded();
    // Loads, initialises and hides the template's screen; nullptr when there is no template (or no
    // canvas to put it on). Each name is tried once.
    UIBaseScreen* LoadScreenToCache(const std::string& name, bool isPopup);
    UIBaseScreen* Cached(const std::string& name) const;
    bool IsCached(const std::string& name) const { return _cachedScreens.count(name) != 0; }
    void ActivateScreen(const std::string& name);
    void ShowScreen(const std::string& name, UIBaseScreen* screen);
    void HideScreen(const std::string& name);
    void ActivateNextPopup(const std::string& previousPopup);
    void SkipPopupsWithoutTemplate();
    // Raises every panel of popup above the highest panel of the others shown.
    void RaisePopupPanels(UIBaseScreen* popup, const std::string& previousPopup);
    void ScreenChanged(const std::string& name);
    // Counts a menu visit; every few different menus an interstitial advert shows.
    void SetRepeatShowAd(const std::string& name);
    int DrawRepeatShowAdLength() const;
    // Whether the controller sits on a widget canvas, so loaded screens have somewhere to show.
    bool HasCanvas() const;
    bool TemplateExists(const std::string& path) const;
    // Shows the celebration popup unless it is already the head popup.
    void QueueChest();

    std::map<std::string, engine::WeakRef<UIBaseScreen>> _cachedScreens;
    std::vector<std::string> _screenStack;
    std::vector<std::string> _popupQueue;
    std::vector<std::string> _delayedPopups;
    std::vector<UnlockCelebration> _celebrations;
    bool _gameIsFocused = true;
    bool _isApplicationResuming = false;
    bool _popupActive = false;
    std::string lastOneOfRepeatShowAd;
    int _repeatShowAdValue = 0;
    int repeatShowAdLength = 3;
};

} // namespace lanebound
