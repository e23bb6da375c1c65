/*
 * Makes the ranking's components known to the scene loader's registry and starts the ranking.
 * Registration binds each field to the name that scene and template data use, and links the
 * settings popup to the player's ranking record. Start-up stores a given address first and creates
 * the manager last, because the manager reads the settings as soon as it is made.
 */
#include "ranking/RankingTypes.h"

#include "ranking/RankCell.h"
#include "ranking/RankLoadingPopup.h"
#include "ranking/RankScreen.h"
#include "ranking/TopRunManager.h"
#include "ranking/TopRunData.h"
#include "ranking/VekoCloud.h"
#include "ui/SettingsPopup.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UISprite.h"

namespace lanebound {

void RegisterRankingTypes(engine::ComponentRegistry& registry) {
    // The settings popup shows and changes the name the top list shows.
    SettingsPopup::SetNameLinks({[] { return TopRunData::Instance().playerName; },
                                 [](const std::string& name) {
                                     TopRunData& record = TopRunData::Instance();
                                     // Goes through the trimming setter so that a name typed in
                                     // the settings obeys the same 12-character limit, then saves
                                     // at once.
                                     record.TrimPlayerName(name);
                                     record.Save();
                                 }});
    engine::TypeBuilder<RankCell>(registry, "RankCell")
        .Ref("bandIcon", &RankCell::bandIcon)
        .Ref("rankLabel", &RankCell::rankLabel)
        .Ref("nameLabel", &RankCell::nameLabel)
        .Ref("scoreLabel", &RankCell::scoreLabel)
        .Ref("flag", &RankCell::flag)
        .Ref("flagLabel", &RankCell::flagLabel)
        .Field("goldColor", &RankCell::goldColor)
        .Field("silverColor", &RankCell::silverColor)
        .Field("bronzeColor", &RankCell::bronzeColor)
        .Field("isOwnCell", &RankCell::isOwnCell);
    // The strings are the keys used by the data, so renaming one breaks scenes and templates that
    // still hold the old key.
    engine::TypeBuilder<RankScreen>(registry, "RankScreen")
        .Base("UIBaseScreen")
        .Field("cellTemplate", &RankScreen::cellTemplate)
        .Ref("listAnchor", &RankScreen::listAnchor)
        .Field("rowSpacing", &RankScreen::rowSpacing)
        .Ref("ownCell", &RankScreen::ownCell)
        .Ref("timeLabel", &RankScreen::timeLabel)
        .Ref("noticeLabel", &RankScreen::noticeLabel)
        .Ref("goldLabel", &RankScreen::goldLabel)
        .Ref("silverLabel", &RankScreen::silverLabel)
        .Ref("bronzeLabel", &RankScreen::bronzeLabel)
        .Ref("listPage", &RankScreen::listPage)
        .Ref("medalPage", &RankScreen::medalPage)
        .Ref("toggleButton", &RankScreen::toggleButton)
        .Ref("backButton", &RankScreen::backButton);
    engine::TypeBuilder<RankLoadingPopup>(registry, "RankLoadingPopup")
        .Base("UIBaseScreen")
        .Ref("background", &RankLoadingPopup::background);
}

void StartRanking(engine::World& world, const std::string* rankingUrl, bool openRankScreen) {
    // A null pointer keeps the stored address, whereas an empty string overwrites it.
    if (rankingUrl) {
        if (auto* store = world.FindService<engine::SettingsStore>()) store->SetString(VekoCloud::URL_KEY, *rankingUrl);
    }
    // The flag is static and can be set before the manager exists; WatchGame reads it every frame
    // until the main menu is on top.
    TopRunManager::openRankScreenAtMenu = openRankScreen;
    TopRunManager::Instance();
}

} // namespace lanebound
