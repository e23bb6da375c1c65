// The upgrade list of the "ShopPopup": a title row, then one row for each single-use power-up
// (helmet rides, score booster, head start, in that order) with what it costs and how many are
// held. Rows are made from their templates into the list's table once, when the popup is made,
// and laid out again each time it is shown.
#pragma once

#include "profile/PropType.h"

#include "engine/data/TemplateRef.h"
#include "engine/render/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class UIScrollView;
class UITable;
} // namespace engine

namespace lanebound {

class UpgradeHelper;

class UpgradeScreen : public engine::Component {
public:
    // The single-use kinds listed, in this order.
    static constexpr std::array<PropType, 3> powerupSingleUse{PropType::helmet, PropType::scorebooster, PropType::headsprint};

    // Makes the title row and the single-use rows (once), each named by its running count "000".
    void Create();
    // The list is shown: back to its top when asked to, and the table laid out again two frames on.
    void Shown();

    const std::vector<UpgradeHelper*>& cachedUpgradeHelpers() const { return _cachedUpgradeHelpers; }

    engine::TemplateRef titleTemplate;
    engine::TemplateRef rowTemplate;
    engine::UITable* table = nullptr;
    engine::UIScrollView* scrollView = nullptr;
    std::string title = "Single Use";
    std::string subtitle = "Can be used only once";
    engine::Color fontColor = engine::Color::White();
    // Set when the list's content changed while hidden: the next show starts from the top.
    inline static bool forceScrollRearange = false;

private:
    engine::Routine RelayTable();
    engine::GameObject* MakeRow(const engine::TemplateRef& from);

    std::vector<UpgradeHelper*> _cachedUpgradeHelpers;
    int numberOfObjects = 0;
};

} // namespace lanebound
