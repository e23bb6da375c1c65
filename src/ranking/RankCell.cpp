/*
 * Fills one line of the standings list, which can be a player's row, the own row or a band header.
 * All three go through SetText and SetFlag, which tolerate missing widgets, so a cell may lack
 * some of them.
 */
#include "ranking/RankCell.h"

#include "ranking/TopRunData.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace lanebound {

namespace {
void SetText(engine::UILabel* label, const std::string& text) {
    if (label) label->text = text;
}
} // namespace

// The limits are inclusive: 3 is gold, 4 and 10 are silver, 11 is bronze.
const char* RankCell::BandIcon(int rank) {
    if (rank <= 3) return "icon_gold";
    if (rank <= 10) return "icon_silver";
    return "icon_bronze";
}

void RankCell::SetFlag(const std::string& code) {
    // A country not known yet shows no flag rather than its stand-in code.
    const std::string country = code == TopRunData::NOTSET ? std::string() : code;
    if (flag) {
        // The sprite is named after the code, so "DE" uses "DE@2x". Without a country the flag
        // object is hidden.
        flag->spriteName = country.empty() ? "" : country + "@2x";
        flag->gameObject().SetActive(!country.empty());
    }
    SetText(flagLabel, country);
}

void RankCell::Show(const PlayerInfo& row) {
    if (!row.hasData) {
        SetText(rankLabel, "-");
        SetText(nameLabel, "----");
        SetText(scoreLabel, "-----");
        SetFlag("");
        gameObject().SetActive(false);
        return;
    }
    // Shows the cell again if an earlier row without data had hidden it.
    gameObject().SetActive(true);
    if (bandIcon) {
        bandIcon->spriteName = BandIcon(row.rank);
        // Uses the same limits as BandIcon; change both together, or icon and tint will disagree.
        const glm::vec4 tint = row.rank <= 3 ? goldColor : row.rank <= 10 ? silverColor : bronzeColor;
        bandIcon->color = engine::Color(tint.r, tint.g, tint.b, tint.a);
        bandIcon->gameObject().SetActive(true);
    }
    SetText(rankLabel, std::to_string(row.rank));
    SetText(nameLabel, row.playerName);
    SetText(scoreLabel, std::to_string(row.highestScore));
    SetFlag(row.coutryCode);
}

// Unlike Show, this keeps the cell visible without data and then leaves the name label as it was.
void RankCell::ShowOwn(const PlayerInfo* row, const std::string& ownCountry) {
    gameObject().SetActive(true);
    if (!row || !row->hasData) {
        SetText(rankLabel, "--");
        SetText(scoreLabel, "-----");
        SetFlag(ownCountry);
        return;
    }
    // A rank of -1 means not ranked and is shown as "100+".
    SetText(rankLabel, row->rank == -1 ? "100+" : std::to_string(row->rank));
    SetText(nameLabel, row->playerName);
    SetText(scoreLabel, std::to_string(row->highestScore));
    SetFlag(row->coutryCode.empty() ? ownCountry : row->coutryCode);
}

void RankCell::ShowHeader(int headerRank) {
    gameObject().SetActive(true);
    // -1 is gold and -2 silver; other values give bronze.
    SetText(rankLabel, headerRank == -1 ? "GOLD" : headerRank == -2 ? "SILVER" : "BRONZE");
    // Emptied so that no text from a row shown earlier remains.
    SetText(nameLabel, "");
    SetText(scoreLabel, "");
    SetFlag("");
}

} // namespace lanebound
