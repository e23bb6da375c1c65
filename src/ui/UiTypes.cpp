// Field names the game scene and the screen templates use for the user interface.
#include "ui/UiTypes.h"

#include "ui/CoinboxSizer.h"
#include "ui/GameOverScreen.h"
#include "ui/HighestScoreHelper.h"
#include "ui/IngameScreen.h"
#include "ui/MainScreen.h"
#include "ui/MenuFocus.h"
#include "ui/NoNetworkPopup.h"
#include "ui/EconomyTypes.h"
#include "ui/PauseScreen.h"
#include "ui/QuitPopup.h"
#include "ui/RatingPopup.h"
#include "ui/SaveMeTypes.h"
#include "ui/ScreenKeys.h"
#include "ui/TextNotice.h"
#include "ui/UIBaseScreen.h"
#include "ui/UIChangeScreenButton.h"
#include "ui/UIConfiguration.h"
#include "ui/UIScreenController.h"
#include "ui/UiGameScreens.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/DataFields.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace lanebound {

void RegisterUiTypes(engine::ComponentRegistry& registry) {
    // From now on the game's requests of the screens reach these screens.
    GameScreens::Set(&UiGameScreens::Shared());
    engine::TypeBuilder<UIScreenController>(registry, "UIScreenController")
        .Ref("screenAnchor", &UIScreenController::screenAnchor)
        .Ref("popupAnchor", &UIScreenController::popupAnchor)
        .Field("LoadMenuOnStart", &UIScreenController::LoadMenuOnStart)
        .Field("repeadShowAdMinLength", &UIScreenController::repeadShowAdMinLength)
        .Field("repeadShowAdMaxLength", &UIScreenController::repeadShowAdMaxLength);
    engine::TypeBuilder<UIConfiguration>(registry, "UIConfiguration")
        .Field("freeViewCoinReward", &UIConfiguration::freeViewCoinReward)
        .Field("freeViewKeyReward", &UIConfiguration::freeViewKeyReward);
    engine::TypeBuilder<UIBaseScreen>(registry, "UIBaseScreen")
        .Field("dynamicallyLoadedElements", &UIBaseScreen::dynamicallyLoadedElements)
        .Field("FooterPrefab", &UIBaseScreen::FooterPrefab)
        .Field("selectedFooterButton", &UIBaseScreen::selectedFooterButton);
    engine::TypeBuilder<CoinboxSizer>(registry, "CoinboxSizer")
        .Ref("coinPart", &CoinboxSizer::coinPart)
        .Ref("keyPart", &CoinboxSizer::keyPart)
        .Ref("coinLabel", &CoinboxSizer::coinLabel, "UILabel")
        .Ref("keyLabel", &CoinboxSizer::keyLabel, "UILabel")
        .Field("spacing", &CoinboxSizer::spacing);
    engine::TypeBuilder<UIChangeScreenButton>(registry, "UIChangeScreenButton")
        .Field("target", &UIChangeScreenButton::target)
        .Custom("changeType", [](UIChangeScreenButton& b, const nlohmann::json& j, std::string& e) {
            using C = UIChangeScreenButton::ChangeType;
            return engine::data_fields::ReadEnum(j, b.changeType,
                                                 {{"PushScreen", C::PushScreen}, {"SwitchScreen", C::SwitchScreen},
                                                  {"ClosePopupSwitchScreen", C::ClosePopupSwitchScreen},
                                                  {"BackToPrevious", C::BackToPrevious}, {"QueuePopup", C::QueuePopup},
                                                  {"ClosePopup", C::ClosePopup}, {"PushPopup", C::PushPopup},
                                                  {"CloseAndPushPopup", C::CloseAndPushPopup}},
                                                 e);
        });
    engine::TypeBuilder<MenuFocus>(registry, "MenuFocus");
    engine::TypeBuilder<MainScreen>(registry, "MainScreen")
        .Base("UIBaseScreen")
        .Ref("endless", &MainScreen::endless)
        .Ref("rankButton", &MainScreen::rankButton)
        .Ref("titleLabel", &MainScreen::titleLabel);
    engine::TypeBuilder<IngameScreen>(registry, "IngameScreen")
        .Base("UIBaseScreen")
        .Ref("scoreLabel", &IngameScreen::scoreLabel)
        .Ref("coinsLabel", &IngameScreen::coinsLabel)
        .Ref("metersLabel", &IngameScreen::metersLabel)
        .Ref("multiplierLabel", &IngameScreen::multiplierLabel)
        .Ref("pauseButton", &IngameScreen::pauseButton)
        .Ref("countdownLabel", &IngameScreen::countdownLabel)
        .Ref("countdownNumberLabel", &IngameScreen::countdownNumberLabel);
    engine::TypeBuilder<HighestScoreHelper>(registry, "HighestScoreHelper")
        .Ref("box", &HighestScoreHelper::box)
        .Ref("pointsLabel", &HighestScoreHelper::pointsLabel, "UILabel")
        .Ref("typeLabel", &HighestScoreHelper::typeLabel, "UILabel");
    engine::TypeBuilder<PauseScreen>(registry, "PauseScreen")
        .Base("UIBaseScreen")
        .Ref("resumeButton", &PauseScreen::resumeButton)
        .Ref("menuButton", &PauseScreen::menuButton);
    engine::TypeBuilder<GameOverScreen>(registry, "GameOverScreen")
        .Base("UIBaseScreen")
        .Ref("scoreLabel", &GameOverScreen::scoreLabel)
        .Ref("coinsLabel", &GameOverScreen::coinsLabel)
        .Ref("metersLabel", &GameOverScreen::metersLabel)
        .Ref("bestLabel", &GameOverScreen::bestLabel)
        .Ref("newRecordMark", &GameOverScreen::newRecordMark)
        .Ref("doubleCoinsButton", &GameOverScreen::doubleCoinsButton)
        .Ref("playAgainButton", &GameOverScreen::playAgainButton)
        .Ref("menuButton", &GameOverScreen::menuButton)
        .Field("endless", &GameOverScreen::endless);
    engine::TypeBuilder<NoNetworkPopup>(registry, "NoNetworkPopup")
        .Base("UIBaseScreen")
        .Ref("background", &NoNetworkPopup::background)
        .Field("duartion", &NoNetworkPopup::duartion);
    engine::TypeBuilder<QuitPopup>(registry, "QuitPopup")
        .Base("UIBaseScreen")
        .Ref("quitButton", &QuitPopup::quitButton, "UIButton")
        .Ref("stayButton", &QuitPopup::stayButton, "UIButton");
    engine::TypeBuilder<RatingPopup>(registry, "RatingPopup")
        .Base("UIBaseScreen")
        .Ref("rateButton", &RatingPopup::rateButton, "UIButton")
        .Ref("laterButton", &RatingPopup::laterButton, "UIButton");
    engine::TypeBuilder<ScreenKeys>(registry, "ScreenKeys");
    engine::TypeBuilder<TextNotice>(registry, "TextNotice")
        .Ref("label", &TextNotice::label, "UILabel")
        .Ref("panel", &TextNotice::panel)
        .Field("duration", &TextNotice::duration);
    RegisterSaveMeTypes(registry);
    RegisterEconomyTypes(registry);
}

} // namespace lanebound
