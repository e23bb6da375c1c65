/*
 * Builds the list's rows from templates and settles their layout on each show. Create fills the
 * table through MakeRow and keeps the helpers of the single-use rows; Shown then resets the scroll
 * if asked and starts the routine that has the table laid out again.
 */
#include "ui/UpgradeScreen.h"

#include "ui/UpgradeHelper.h"

#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"

#include <cstdio>

namespace lanebound {

engine::GameObject* UpgradeScreen::MakeRow(const engine::TemplateRef& from) {
    auto* loader = world().FindService<engine::SceneLoader>();
    engine::Transform* parent = table ? &table->transform() : &transform();
    engine::GameObject* made = loader && !from.Empty() ? loader->Instantiate(from.name, parent) : nullptr;
    if (!made) {
        engine::Log::Error("UpgradeScreen: the row template '" + from.name + "' cannot be made");
        return nullptr;
    }
    char name[8];
    // The padding makes names sort as text in the order the rows were made, up to 999: the eighth
    // row is "007". The count rises only for a row that was made, so a failed template leaves no
    // gap.
    std::snprintf(name, sizeof name, "%03d", numberOfObjects++);
    made->SetName(name);
    // The row takes touches, so a drag on it scrolls the list.
    if (auto* back = made->GetComponent<engine::UISprite>()) back->raycastTarget = true;
    return made;
}

void UpgradeScreen::Create() {
    // The count doubles as the "already built" mark. If no row at all could be made it is still 0,
    // and a later call tries again.
    if (numberOfObjects > 0) return;
    if (engine::GameObject* header = MakeRow(titleTemplate)) {
        const auto set = [&](const char* path, const std::string& text) {
            engine::Transform* at = header->transform().Find(path);
            auto* label = at ? at->gameObject().GetComponent<engine::UILabel>() : nullptr;
            if (!label) return;
            label->text = text;
            label->color = fontColor;
        };
        set("Title", title);
        set("Subtitle", subtitle);
    }
    for (PropType type : powerupSingleUse) {
        engine::GameObject* row = MakeRow(rowTemplate);
        auto* helper = row ? row->GetComponent<UpgradeHelper>() : nullptr;
        if (!helper) {
            // MakeRow has already logged a row it could not make, so only a made row that lacks
            // the helper is reported here.
            if (row) engine::Log::Error("The upgrade row template has no UpgradeHelper.");
            continue;
        }
        helper->InitSingle(type, this);
        _cachedUpgradeHelpers.push_back(helper);
    }
    if (table) table->Reposition();
}

void UpgradeScreen::Shown() {
    if (forceScrollRearange) {
        // The flag is static, so the first screen shown uses it up for all of them.
        forceScrollRearange = false;
        if (scrollView) scrollView->ResetPosition();
    }
    StartRoutine(RelayTable());
}

// The rows' texts settle over the first frames of the show; the table is laid out after them.
engine::Routine UpgradeScreen::RelayTable() {
    co_yield engine::Routine::NextFrame;
    co_yield engine::Routine::NextFrame;
    if (table) table->repositionNow = true;
}

} // namespace lanebound
