// Field names the game scene and the screen templates use for the user interface.
#include "ui/UiTypes.h"

#include "ui/AccessibilityPopup.h"
#include "ui/AchievementCell.h"
#include "ui/AchievementScreen.h"
#include "ui/CoinboxSizer.h"
#include "ui/ControlsPopup.h"
#include "ui/FreeViewBox.h"
#include "ui/GameOverScreen.h"
#include "ui/HelmetButtonHelp.h"
#include "ui/HighestScoreHelper.h"
#include "ui/IngameLayout.h"
#include "ui/IngameScreen.h"
#include "ui/MainScreen.h"
#include "ui/MenuFocus.h"
#include "ui/MenuTypes.h"
#include "ui/NoNetworkPopup.h"
#include "ui/EconomyTypes.h"
#include "ui/PauseScreen.h"
#include "ui/QuitPopup.h"
#include "ui/RatingPopup.h"
#include "ui/SaveMeTypes.h"
#include "ui/ScreenKeys.h"
#include "ui/SettingsPopup.h"
#include "ui/TaskPanel.h"
#include "ui/TaskPopup.h"
#include "ui/UIBaseScreen.h"
#include "ui/UIChangeScreenButton.h"
#include "ui/UIConfiguration.h"
#include "ui/UIMessageHelper.h"
#include "ui/UIPowerupHandler.h"
#include "ui/UIScreenController.h"
#include "ui/UISlideIn.h"
#include "ui/UISlideInTaskSetHelper.h"
#include "ui/UISliderInController.h"
#include "ui/RaceTypes.h"
#include "ui/UiGameScreens.h"
#include "ui/WatchFreeViewPopup.h"
#include "ui/WindowUiScale.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/DataFields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITextField.h"

namespace lanebound {

// Fills the registry with one entry per component type, tying the strings used in data to C++
// members. Field binds a plain value, Ref a pointer to another object or component, Refs a list of
// such pointers, and Custom a reader written here. The strings are a contract with the scene and
// template data: renaming a member is free, but changing its string means changing the data too. A
// new member that data should set needs its own line here.
void RegisterUiTypes(engine::ComponentRegistry& registry) {
    // From now on the game's requests of the screens reach these screens.
    GameScreens::Set(&UiGameScreens::Shared());
    // The two anchors are pointers to scene objects, while the rest are plain values. The keys
    // repeat the members' spelling exactly, and data must use that same spelling.
    engine::TypeBuilder<UIScreenController>(registry, "UIScreenController")
        .Ref("screenAnchor", &UIScreenController::screenAnchor)
        .Ref("popupAnchor", &UIScreenController::popupAnchor)
        .Field("LoadMenuOnStart", &UIScreenController::LoadMenuOnStart)
        .Field("repeadShowAdMinLength", &UIScreenController::repeadShowAdMinLength)
        .Field("repeadShowAdMaxLength", &UIScreenController::repeadShowAdMaxLength);
    // Both rewards are plain values, so they can be tuned in data without touching code.
    engine::TypeBuilder<UIConfiguration>(registry, "UIConfiguration")
        .Field("freeViewCoinReward", &UIConfiguration::freeViewCoinReward)
        .Field("freeViewKeyReward", &UIConfiguration::freeViewKeyReward);
    // Registered ahead of the types below that name it in Base. Its three values are listed once
    // here and not repeated in the entries built on it.
    engine::TypeBuilder<UIBaseScreen>(registry, "UIBaseScreen")
        .Field("dynamicallyLoadedElements", &UIBaseScreen::dynamicallyLoadedElements)
        .Field("FooterPrefab", &UIBaseScreen::FooterPrefab)
        .Field("selectedFooterButton", &UIBaseScreen::selectedFooterButton);
    // The two parts are bound without a component type, while the labels name UILabel, because the
    // Ref has to find that component and not just the object.
    engine::TypeBuilder<CoinboxSizer>(registry, "CoinboxSizer")
        .Ref("coinPart", &CoinboxSizer::coinPart)
        .Ref("keyPart", &CoinboxSizer::keyPart)
        .Ref("coinLabel", &CoinboxSizer::coinLabel, "UILabel")
        .Ref("keyLabel", &CoinboxSizer::keyLabel, "UILabel")
        .Field("spacing", &CoinboxSizer::spacing);
    // The target is a plain value, but the kind of change is an enum, so it goes through a Custom
    // reader that accepts names instead of numbers.
    engine::TypeBuilder<UIChangeScreenButton>(registry, "UIChangeScreenButton")
        .Field("target", &UIChangeScreenButton::target)
        .Custom("changeType", [](UIChangeScreenButton& b, const nlohmann::json& j, std::string& e) {
            using C = UIChangeScreenButton::ChangeType;
            // This table is the full list of names data may use for changeType. A new ChangeType
            // value cannot be chosen from data until it has a row here. Names keep the data
            // independent of the enum's numeric order. The result of ReadEnum is returned as it
            // is, with e passed along for the error text.
            return engine::data_fields::ReadEnum(j, b.changeType,
                                                 {{"PushScreen", C::PushScreen}, {"SwitchScreen", C::SwitchScreen},
                                                  {"ClosePopupSwitchScreen", C::ClosePopupSwitchScreen},
                                                  {"BackToPrevious", C::BackToPrevious}, {"QueuePopup", C::QueuePopup},
                                                  {"ClosePopup", C::ClosePopup}, {"PushPopup", C::PushPopup},
                                                  {"CloseAndPushPopup", C::CloseAndPushPopup}},
                                                 e);
        });
    // No fields are bound, so data can name this component but has no values of its own to set
    // through this entry.
    engine::TypeBuilder<MenuFocus>(registry, "MenuFocus");
    // The wait is a plain value kept in data; the box is a reference to a button component.
    engine::TypeBuilder<FreeViewBox>(registry, "FreeViewBox")
        .Field("wait", &FreeViewBox::wait)
        .Ref("box", &FreeViewBox::box, "UIButton");
    // Base ties the popup to the UIBaseScreen entry, so only what the popup adds is listed: its
    // two buttons.
    engine::TypeBuilder<WatchFreeViewPopup>(registry, "WatchFreeViewPopup")
        .Base("UIBaseScreen")
        .Ref("watchButton", &WatchFreeViewPopup::watchButton, "UIButton")
        .Ref("closeButton", &WatchFreeViewPopup::closeButton, "UIButton");
    // Mixes both kinds of reference: endless, rankButton and titleLabel carry no component type,
    // while the UILabel and UIButton entries do. The type string has to agree with the member's
    // pointer type, so change both together.
    engine::TypeBuilder<MainScreen>(registry, "MainScreen")
        .Base("UIBaseScreen")
        .Ref("endless", &MainScreen::endless)
        .Ref("rankButton", &MainScreen::rankButton)
        .Ref("titleLabel", &MainScreen::titleLabel)
        .Ref("helmetNumLabel", &MainScreen::helmetNumLabel, "UILabel")
        .Ref("bestLabel", &MainScreen::bestLabel, "UILabel")
        .Ref("athletics", &MainScreen::athletics, "UIButton")
        .Field("athleticsEnable", &MainScreen::athleticsEnable)
        .Field("athleticsDisable", &MainScreen::athleticsDisable);
    // None of these references names a component type, not even the labels. Compare
    // HighestScoreHelper below, whose labels are bound as UILabel.
    engine::TypeBuilder<IngameScreen>(registry, "IngameScreen")
        .Base("UIBaseScreen")
        .Ref("scoreLabel", &IngameScreen::scoreLabel)
        .Ref("coinsLabel", &IngameScreen::coinsLabel)
        .Ref("metersLabel", &IngameScreen::metersLabel)
        .Ref("multiplierLabel", &IngameScreen::multiplierLabel)
        .Ref("pauseButton", &IngameScreen::pauseButton)
        .Ref("hintsLabel", &IngameScreen::hintsLabel)
        .Ref("countdownLabel", &IngameScreen::countdownLabel)
        .Ref("countdownNumberLabel", &IngameScreen::countdownNumberLabel);
    // Bound by name alone, like MenuFocus: its layout values are not open to data through this
    // entry.
    engine::TypeBuilder<IngameLayout>(registry, "IngameLayout");
    // Also without fields, so the scene decides only where this component is attached.
    engine::TypeBuilder<WindowUiScale>(registry, "WindowUiScale");
    // The box is bound without a component type, and the two labels inside the same helper are
    // bound as UILabel.
    engine::TypeBuilder<HighestScoreHelper>(registry, "HighestScoreHelper")
        .Ref("box", &HighestScoreHelper::box)
        .Ref("pointsLabel", &HighestScoreHelper::pointsLabel, "UILabel")
        .Ref("typeLabel", &HighestScoreHelper::typeLabel, "UILabel");
    // Four references of three kinds: body without a component type, then a button, a label and a
    // sprite. A template that renames or removes one of these objects has to be updated together
    // with its reference.
    engine::TypeBuilder<HelmetButtonHelp>(registry, "HelmetButtonHelp")
        .Ref("body", &HelmetButtonHelp::body)
        .Ref("button", &HelmetButtonHelp::button, "UIButton")
        .Ref("amountLabel", &HelmetButtonHelp::amountLabel, "UILabel")
        .Ref("coolDownFill", &HelmetButtonHelp::coolDownFill, "UISprite");
    // Only values and no references: data gives the measurements but points at no slot objects.
    engine::TypeBuilder<UIPowerupHandler>(registry, "UIPowerupHandler")
        .Field("slotSize", &UIPowerupHandler::slotSize)
        .Field("spacing", &UIPowerupHandler::spacing);
    // Both buttons are bound without naming UIButton, unlike the popups further down.
    engine::TypeBuilder<PauseScreen>(registry, "PauseScreen")
        .Base("UIBaseScreen")
        .Ref("resumeButton", &PauseScreen::resumeButton)
        .Ref("menuButton", &PauseScreen::menuButton);
    // The key endless is a plain value here, while in MainScreen the same key is a reference. Keys
    // belong to their own type, so the two do not clash, but data cannot be copied from one to the
    // other.
    engine::TypeBuilder<GameOverScreen>(registry, "GameOverScreen")
        .Base("UIBaseScreen")
        .Ref("scoreLabel", &GameOverScreen::scoreLabel)
        .Ref("coinsLabel", &GameOverScreen::coinsLabel)
        .Ref("metersLabel", &GameOverScreen::metersLabel)
        .Ref("bestLabel", &GameOverScreen::bestLabel)
        .Ref("slowSpeedLabel", &GameOverScreen::slowSpeedLabel)
        .Ref("newRecordMark", &GameOverScreen::newRecordMark)
        .Ref("doubleCoinsButton", &GameOverScreen::doubleCoinsButton)
        .Ref("playAgainButton", &GameOverScreen::playAgainButton)
        .Ref("menuButton", &GameOverScreen::menuButton)
        .Field("endless", &GameOverScreen::endless);
    // The value's key must be written in data exactly as it is spelled here, which is also the
    // member's spelling.
    engine::TypeBuilder<NoNetworkPopup>(registry, "NoNetworkPopup")
        .Base("UIBaseScreen")
        .Ref("background", &NoNetworkPopup::background)
        .Field("duartion", &NoNetworkPopup::duartion);
    // Both choices are bound as UIButton components, so each reference must lead to an object that
    // carries one.
    engine::TypeBuilder<QuitPopup>(registry, "QuitPopup")
        .Base("UIBaseScreen")
        .Ref("quitButton", &QuitPopup::quitButton, "UIButton")
        .Ref("stayButton", &QuitPopup::stayButton, "UIButton");
    // Same shape as QuitPopup: the shared screen values come from the base entry and only the two
    // choices are added.
    engine::TypeBuilder<RatingPopup>(registry, "RatingPopup")
        .Base("UIBaseScreen")
        .Ref("rateButton", &RatingPopup::rateButton, "UIButton")
        .Ref("laterButton", &RatingPopup::laterButton, "UIButton");
    // The three switches each have one label and one button. The text scale instead has a label
    // with a down and an up button, because it moves in two directions. Another switch needs both
    // of its lines here, or one of its pointers cannot be set from data.
    engine::TypeBuilder<AccessibilityPopup>(registry, "AccessibilityPopup")
        .Base("UIBaseScreen")
        .Ref("reducedMotionLbl", &AccessibilityPopup::reducedMotionLbl, "UILabel")
        .Ref("slowSpeedLbl", &AccessibilityPopup::slowSpeedLbl, "UILabel")
        .Ref("keepHintsLbl", &AccessibilityPopup::keepHintsLbl, "UILabel")
        .Ref("reducedMotionButton", &AccessibilityPopup::reducedMotionButton, "UIButton")
        .Ref("slowSpeedButton", &AccessibilityPopup::slowSpeedButton, "UIButton")
        .Ref("keepHintsButton", &AccessibilityPopup::keepHintsButton, "UIButton")
        .Ref("hudTextScaleLbl", &AccessibilityPopup::hudTextScaleLbl, "UILabel")
        .Ref("hudTextScaleDownButton", &AccessibilityPopup::hudTextScaleDownButton, "UIButton")
        .Ref("hudTextScaleUpButton", &AccessibilityPopup::hudTextScaleUpButton, "UIButton")
        .Ref("closeButton", &AccessibilityPopup::closeButton, "UIButton");
    // Only the status text and two buttons are bound, so any other part of this popup has to come
    // from somewhere other than these references.
    engine::TypeBuilder<ControlsPopup>(registry, "ControlsPopup")
        .Base("UIBaseScreen")
        .Ref("statusLbl", &ControlsPopup::statusLbl, "UILabel")
        .Ref("defaultsButton", &ControlsPopup::defaultsButton, "UIButton")
        .Ref("closeButton", &ControlsPopup::closeButton, "UIButton");
    // The name editor and the settings list are two separate parts: changeNamePanel and
    // settingsBox are bound without a component type, while the controls are bound as components.
    // Sound and music have down and up buttons beside their value labels; fullscreen and vsync
    // have a single button each. The input is a UITextField, the one such reference in this
    // function.
    engine::TypeBuilder<SettingsPopup>(registry, "SettingsPopup")
        .Base("UIBaseScreen")
        .Ref("playerNameLbl", &SettingsPopup::playerNameLbl, "UILabel")
        .Ref("changeNameButton", &SettingsPopup::changeNameButton, "UIButton")
        .Ref("changeNamePanel", &SettingsPopup::changeNamePanel)
        .Ref("settingsBox", &SettingsPopup::settingsBox)
        .Ref("inputField", &SettingsPopup::inputField, "UITextField")
        .Ref("submitNameButton", &SettingsPopup::submitNameButton, "UIButton")
        .Ref("closeNameButton", &SettingsPopup::closeNameButton, "UIButton")
        .Ref("weeklyHighestScoreLbl", &SettingsPopup::weeklyHighestScoreLbl, "UILabel")
        .Ref("soundValueLbl", &SettingsPopup::soundValueLbl, "UILabel")
        .Ref("musicValueLbl", &SettingsPopup::musicValueLbl, "UILabel")
        .Ref("fullscreenValueLbl", &SettingsPopup::fullscreenValueLbl, "UILabel")
        .Ref("vsyncValueLbl", &SettingsPopup::vsyncValueLbl, "UILabel")
        .Ref("controlsLbl", &SettingsPopup::controlsLbl, "UILabel")
        .Ref("soundDownButton", &SettingsPopup::soundDownButton, "UIButton")
        .Ref("soundUpButton", &SettingsPopup::soundUpButton, "UIButton")
        .Ref("musicDownButton", &SettingsPopup::musicDownButton, "UIButton")
        .Ref("musicUpButton", &SettingsPopup::musicUpButton, "UIButton")
        .Ref("fullscreenButton", &SettingsPopup::fullscreenButton, "UIButton")
        .Ref("vsyncButton", &SettingsPopup::vsyncButton, "UIButton")
        .Ref("controlsButton", &SettingsPopup::controlsButton, "UIButton")
        .Ref("accessibilityButton", &SettingsPopup::accessibilityButton, "UIButton")
        .Ref("closeButton", &SettingsPopup::closeButton, "UIButton");
    // Registered by name only; nothing about the keys is read from data through this entry.
    engine::TypeBuilder<ScreenKeys>(registry, "ScreenKeys");
    // The mission texts and their numbers are two parallel lists read with Refs, so the template
    // decides how many there are. Keep both in the same order if entries are added. The progress
    // bar pairs a UISprite reference with a plain width value.
    engine::TypeBuilder<TaskPanel>(registry, "TaskPanel")
        .Refs("missionLabels", &TaskPanel::missionLabels, "UILabel")
        .Refs("numberLabels", &TaskPanel::numberLabels, "UILabel")
        .Ref("setLabel", &TaskPanel::setLabel, "UILabel")
        .Ref("progressLabel", &TaskPanel::progressLabel, "UILabel")
        .Ref("progressFill", &TaskPanel::progressFill, "UISprite")
        .Field("progressWidth", &TaskPanel::progressWidth)
        .Ref("rewardTopLabel", &TaskPanel::rewardTopLabel, "UILabel")
        .Ref("rewardBottomLabel", &TaskPanel::rewardBottomLabel, "UILabel")
        .Ref("goalLabel", &TaskPanel::goalLabel, "UILabel")
        .Ref("goalCaptionLabel", &TaskPanel::goalCaptionLabel, "UILabel")
        .Ref("superChest", &TaskPanel::superChest)
        .Ref("achievementsButton", &TaskPanel::achievementsButton, "UIButton")
        .Custom("placement", [](TaskPanel& panel, const nlohmann::json& j, std::string& e) {
            // The comma expression stores the error text in e and then yields false, so the check
            // and its message fit in one return.
            if (!j.is_object()) return (e = "placement: an object of screen names and positions", false);
            // Each key is a screen name and each value that screen's position. An empty object is
            // accepted and adds nothing.
            for (const auto& [screen, position] : j.items()) {
                glm::vec3 at{0.0f};
                // The first unreadable position ends the loop with false, leaving the error to
                // ReadValue. Entries read before it are already in placement, since nothing is
                // rolled back.
                if (!engine::data_detail::ReadValue(position, at, e)) return false;
                // Written by key, so a screen that already has a position gets the new one, while
                // positions of screens not named in this object stay.
                panel.placement[screen] = at;
            }
            return true;
        });
    // The checkboxes are a list of UISprite references, so their number comes from the template
    // and not from this code.
    engine::TypeBuilder<TaskPopup>(registry, "TaskPopup")
        .Base("UIBaseScreen")
        .Refs("checkboxes", &TaskPopup::checkboxes, "UISprite")
        .Ref("closeButton", &TaskPopup::closeButton, "UIButton");
    // fillSpriteFormat is a plain value in the middle of references: data supplies the format
    // itself, not a pointer to a sprite. The check mark carries no component type, unlike the
    // other references of the cell.
    engine::TypeBuilder<AchievementCell>(registry, "AchievementCell")
        .Ref("iconLabel", &AchievementCell::iconLabel, "UILabel")
        .Ref("textLabel", &AchievementCell::textLabel, "UILabel")
        .Ref("progressLabel", &AchievementCell::progressLabel, "UILabel")
        .Ref("rewardButton", &AchievementCell::rewardButton, "UIButton")
        .Ref("rewardFill", &AchievementCell::rewardFill, "UISprite")
        .Ref("rewardIcon", &AchievementCell::rewardIcon, "UISprite")
        .Ref("rewardAmountLabel", &AchievementCell::rewardAmountLabel, "UILabel")
        .Ref("checkMark", &AchievementCell::checkMark)
        .Field("fillSpriteFormat", &AchievementCell::fillSpriteFormat);
    // The cell template is given as a value, not as a reference to an object in the scene, whereas
    // the anchor of the list is a reference. Row spacing is data too, so rows can be moved apart
    // without code changes.
    engine::TypeBuilder<AchievementScreen>(registry, "AchievementScreen")
        .Base("UIBaseScreen")
        .Field("cellTemplate", &AchievementScreen::cellTemplate)
        .Ref("listAnchor", &AchievementScreen::listAnchor)
        .Field("rowSpacing", &AchievementScreen::rowSpacing)
        .Ref("backButton", &AchievementScreen::backButton, "UIButton");
    // Comes before UISlideInTaskSetHelper, which names it in Base. The positions and times are
    // values in data, so each slide object can have its own travel and pace while sharing one
    // class.
    engine::TypeBuilder<UISlideIn>(registry, "UISlideIn")
        .Ref("label", &UISlideIn::label, "UILabel")
        .Field("posOff", &UISlideIn::posOff)
        .Field("posOn", &UISlideIn::posOn)
        .Field("readyForNextSeconds", &UISlideIn::readyForNextSeconds)
        .Field("slideOutSeconds", &UISlideIn::slideOutSeconds);
    // superChest is a GameObject pointer and so takes no component type, while the label and
    // sprite pointers name theirs. backgroundWidth starts at 390 in the class before data is
    // applied.
    engine::TypeBuilder<UISlideInTaskSetHelper>(registry, "UISlideInTaskSetHelper")
        .Base("UISlideIn")
        .Ref("rewardLabel", &UISlideInTaskSetHelper::rewardLabel, "UILabel")
        .Ref("rewardShadowLabel", &UISlideInTaskSetHelper::rewardShadowLabel, "UILabel")
        .Ref("coinLabel", &UISlideInTaskSetHelper::coinLabel, "UILabel")
        .Ref("superChest", &UISlideInTaskSetHelper::superChest)
        .Ref("background", &UISlideInTaskSetHelper::background, "UISprite")
        .Field("backgroundWidth", &UISlideInTaskSetHelper::backgroundWidth);
    // The key label is bound to the member _label, one of the few places where the string and the
    // member name differ, so a search for the key alone will not find the member.
    engine::TypeBuilder<UIMessageHelper>(registry, "UIMessageHelper")
        .Ref("label", &UIMessageHelper::_label, "UILabel")
        .Custom("shownColor",
                [](UIMessageHelper& h, const nlohmann::json& j, std::string& e) {
                    // Colours go through their own reader instead of Field. Its result is returned
                    // unchanged, so a colour it rejects makes this key fail with the text in e.
                    return engine::data_fields::ReadColor(j, h.shownColor, e);
                })
        .Field("fontSize", &UIMessageHelper::fontSize)
        .Field("bigFontSize", &UIMessageHelper::bigFontSize);
    // Only taskSetHelperSlide names the derived type, because ShowSlideIn calls SetupTaskSet on
    // it; the other slides need just Setup and SlideIn. A slide left unset makes ShowSlideIn skip
    // that kind of notice. advertBannerHeight starts at 0, which leaves the notices unmoved in the
    // run until data or code sets a height.
    engine::TypeBuilder<UISliderInController>(registry, "UISliderInController")
        .Ref("messageHelper", &UISliderInController::messageHelper, "UIMessageHelper")
        .Ref("taskHelperSlide", &UISliderInController::taskHelperSlide, "UISlideIn")
        .Ref("taskSetHelperSlide", &UISliderInController::taskSetHelperSlide, "UISlideInTaskSetHelper")
        .Ref("unlockSlide", &UISliderInController::unlockSlide, "UISlideIn")
        .Ref("errorMessageSlide", &UISliderInController::errorMessageSlide, "UISlideIn")
        .Ref("offerPayoutHelperSlide", &UISliderInController::offerPayoutHelperSlide, "UISlideIn")
        .Ref("topRunTipSlide", &UISliderInController::topRunTipSlide, "UISlideIn")
        .Field("slideInSound", &UISliderInController::slideInSound)
        .Field("slideInFanfare", &UISliderInController::slideInFanfare)
        .Field("advertBannerHeight", &UISliderInController::advertBannerHeight);
    // The remaining groups add their own entries to the same registry, so one call to this
    // function covers them as well. A type belonging to one of those groups should be registered
    // there and not a second time here.
    RegisterSaveMeTypes(registry);
    RegisterEconomyTypes(registry);
    RegisterMenuTypes(registry);
    RegisterRaceTypes(registry);
}

} // namespace lanebound
