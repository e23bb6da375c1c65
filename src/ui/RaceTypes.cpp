/*
 * Describes eight component types to the registry, pairing a name string with the address of each
 * member that scene data may fill. Ref is used for the pointers to other objects and Field for the
 * one plain value. The strings stand apart from the C++ identifiers, so renaming a member leaves
 * its string as it was, and the two have to be kept in step by hand. Four of the types are screens
 * and name UIBaseScreen as their base, which is not registered here.
 */
#include "ui/RaceTypes.h"

#include "ui/CountDownIngame.h"
#include "ui/MatchIngameScreen.h"
#include "ui/RaceGameOverCell.h"
#include "ui/RaceGameOverScreen.h"
#include "ui/RaceLayout.h"
#include "ui/RacePorgress.h"
#include "ui/SearchingScreen.h"
#include "ui/UnlockRacePopup.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace lanebound {

void RegisterRaceTypes(engine::ComponentRegistry& registry) {
    engine::TypeBuilder<SearchingScreen>(registry, "SearchingScreen")
        .Base("UIBaseScreen")
        .Ref("courseLabel", &SearchingScreen::courseLabel, "UILabel")
        .Ref("opponent1Label", &SearchingScreen::opponent1Label, "UILabel")
        .Ref("opponent2Label", &SearchingScreen::opponent2Label, "UILabel")
        .Ref("backButton", &SearchingScreen::backButton, "UIButton");
    // The three markers are plain transforms and give no component type, unlike the label and the
    // sprite. height and origin are left out because Awake works them out from bg.
    engine::TypeBuilder<RacePorgress>(registry, "RacePorgress")
        .Ref("mine", &RacePorgress::mine)
        .Ref("other1", &RacePorgress::other1)
        .Ref("other2", &RacePorgress::other2)
        .Ref("rank", &RacePorgress::rank, "UILabel")
        .Ref("bg", &RacePorgress::bg, "UISprite");
    engine::TypeBuilder<CountDownIngame>(registry, "CountDownIngame")
        .Ref("numLbl", &CountDownIngame::numLbl, "UILabel")
        .Ref("startLbl", &CountDownIngame::startLbl, "UILabel");
    // Registered by name alone: the component has no data members, just constants and an
    // arrangement computed from the canvas size.
    engine::TypeBuilder<RaceLayout>(registry, "RaceLayout");
    // The type names given for progress and countdown are the strings registered above for those
    // components, so a change to either string has to be made in both places.
    engine::TypeBuilder<MatchIngameScreen>(registry, "MatchIngameScreen")
        .Base("UIBaseScreen")
        .Ref("topLeft", &MatchIngameScreen::topLeft)
        .Ref("topRight", &MatchIngameScreen::topRight)
        .Ref("energySlider", &MatchIngameScreen::energySlider, "UISprite")
        .Ref("energyProgress", &MatchIngameScreen::energyProgress, "UILabel")
        .Ref("energyBtn", &MatchIngameScreen::energyBtn, "UIButton")
        .Ref("timeLbl", &MatchIngameScreen::timeLbl, "UILabel")
        .Ref("rankLbl", &MatchIngameScreen::rankLbl, "UILabel")
        .Ref("progress", &MatchIngameScreen::progress, "RacePorgress")
        .Ref("countdown", &MatchIngameScreen::countdown, "CountDownIngame")
        .Ref("pauseButton", &MatchIngameScreen::pauseButton, "UIButton")
        .Ref("tag1", &MatchIngameScreen::tag1, "UILabel")
        .Ref("tag2", &MatchIngameScreen::tag2, "UILabel");
    // One result row; the result screen below refers to three of these by this same type name.
    engine::TypeBuilder<RaceGameOverCell>(registry, "RaceGameOverCell")
        .Ref("model", &RaceGameOverCell::model)
        .Ref("score", &RaceGameOverCell::score, "UILabel")
        .Ref("playerName", &RaceGameOverCell::playerName, "UILabel")
        .Ref("playerName2", &RaceGameOverCell::playerName2, "UILabel")
        .Ref("country", &RaceGameOverCell::country, "UISprite");
    engine::TypeBuilder<RaceGameOverScreen>(registry, "RaceGameOverScreen")
        .Base("UIBaseScreen")
        .Ref("coinLbl", &RaceGameOverScreen::coinLbl, "UILabel")
        .Ref("medalSpr", &RaceGameOverScreen::medalSpr, "UISprite")
        .Ref("mineMedalLbl", &RaceGameOverScreen::mineMedalLbl, "UILabel")
        .Ref("doubleCollider", &RaceGameOverScreen::doubleCollider, "UIButton")
        .Ref("againButton", &RaceGameOverScreen::againButton, "UIButton")
        .Ref("menuButton", &RaceGameOverScreen::menuButton, "UIButton")
        .Ref("one", &RaceGameOverScreen::one, "RaceGameOverCell")
        .Ref("two", &RaceGameOverScreen::two, "RaceGameOverCell")
        .Ref("three", &RaceGameOverScreen::three, "RaceGameOverCell");
    // decribeFormat is held by value, not as a pointer to another object, hence Field. The
    // spelling of both decribe strings is part of the key, so correcting it here alone would part
    // it from data that uses it.
    engine::TypeBuilder<UnlockRacePopup>(registry, "UnlockRacePopup")
        .Base("UIBaseScreen")
        .Ref("decribeLbl", &UnlockRacePopup::decribeLbl, "UILabel")
        .Field("decribeFormat", &UnlockRacePopup::decribeFormat)
        .Ref("playButton", &UnlockRacePopup::playButton, "UIButton")
        .Ref("closeButton", &UnlockRacePopup::closeButton, "UIButton");
}

} // namespace lanebound
