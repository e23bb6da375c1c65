/*
 * Fills one result row and keeps a 3D character standing at its anchor. Set writes the texts and
 * picks the character, PlaceFigure turns the anchor's position into a share of the screen, and
 * LateUpdate repeats that while _modelName is not empty. The figure is created on first need,
 * reused by later calls and destroyed with the row.
 */
#include "ui/RaceGameOverCell.h"

#include "presentation/MenuAvatar.h"
#include "profile/Characters.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cstdio>

namespace lanebound {

namespace {
const engine::Color OWN_NAME(1.0f, 0.824f, 0.247f);   // yellow
const engine::Color OTHER_NAME(0.227f, 0.435f, 0.847f); // blue
} // namespace

// 83456 ms gives 1 minute, 83 - 60 = 23 seconds and a remainder of 456, so "01:23:456". Negative
// times count as zero.
std::string RaceGameOverCell::FormatTime(int ms) {
    ms = std::max(ms, 0);
    const int minutes = ms / 60000;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", minutes, ms / 1000 - minutes * 60, ms % 1000);
    return text;
}

void RaceGameOverCell::Set(int time, const std::string& flag, const std::string& name, int type, int themeId, bool mine) {
    if (score) score->text = FormatTime(time);
    if (country) country->spriteName = flag + "@2x";
    for (engine::UILabel* label : {playerName, playerName2}) {
        if (!label) continue;
        label->text = name;
        label->color = mine ? OWN_NAME : OTHER_NAME;
    }
    // The range is checked before the cast, with `none` as the end of the valid values, so a bad
    // number never reaches Find.
    const bool known = type >= 0 && type < static_cast<int>(Characters::CharacterType::none);
    const Characters::Model* character = known ? Characters::Find(static_cast<Characters::CharacterType>(type)) : nullptr;
    if (!character || !model) {
        ClearModel();
        return;
    }
    if (!_figure) _figure.Reset(MenuAvatar::Make(world()));
    _modelName = character->modelName;
    _theme = themeId;
    PlaceFigure();
}

MenuAvatar* RaceGameOverCell::Figure() const {
    MenuAvatar* figure = _figure.Get();
    return figure && figure->Shown() ? figure : nullptr;
}

void RaceGameOverCell::ClearModel() {
    // An empty name is what stops LateUpdate from showing the figure again.
    _modelName.clear();
    if (MenuAvatar* figure = _figure.Get()) figure->Hide();
}

void RaceGameOverCell::LateUpdate() {
    if (!_modelName.empty()) PlaceFigure();
}

void RaceGameOverCell::OnDestroy() {
    // The row made this object through the world and holds it only weakly, so it has to destroy it
    // itself.
    if (MenuAvatar* figure = _figure.Get()) world().Destroy(figure->gameObject());
}

// The anchor's point on the screen as a share of it, and the figure's height as a share of the screen's.
void RaceGameOverCell::PlaceFigure() {
    MenuAvatar* figure = _figure.Get();
    if (!figure || !model) return;
    // Looked up once and kept weakly; a root that has gone is searched for again.
    if (!_root) _root.Reset(world().FindObjectOfType<engine::UIRoot>());
    const engine::UIRoot* root = _root.Get();
    if (!root) return;
    const glm::vec3 canvas = root->WorldToCanvas(model->Position());
    const glm::vec2 screen = engine::Screen::SizeIn(world());
    const glm::vec2 point = root->CanvasToScreen({canvas.x, canvas.y}) / screen;
    // At a pixel scale of 2 on a screen 1500 pixels high the height is 150 * 2 / 1500 = 0.2.
    figure->Show(_modelName, _theme, point, FIGURE_HEIGHT * root->PixelScale() / screen.y);
}

} // namespace lanebound
