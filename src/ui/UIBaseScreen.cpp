// Show, hide and the shared screen helpers.
#include "ui/UIBaseScreen.h"

#include "game/Game.h"
#include "game/GameStats.h"
#include "ui/CoinboxSizer.h"
#include "ui/UIScreenController.h"

#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"

namespace lanebound {

void UIBaseScreen::Hide() {
    gameObject().SetActive(false);
    _isActive = false;
}

void UIBaseScreen::Show() {
    gameObject().SetActive(true);
    _isActive = true;
    // The flag is set before the footer is made, so a footer that fails to load is not tried again
    // on later shows.
    if (!_footerMade) {
        _footerMade = true;
        InitFooter();
    }
}

void UIBaseScreen::Init() {
    for (const std::string& element : dynamicallyLoadedElements) LoadElement(element);
}

namespace {
bool OnIPhoneX() {
    const UIScreenController* screens = UIScreenController::Instance();
    return screens && screens->curDeviceType == UIScreenController::DeviceType::iPhoneX;
}
} // namespace

void UIBaseScreen::InitFooter() {
    if (FooterPrefab.empty()) return;
    engine::GameObject* footer = LoadElement(FooterPrefab);
    if (!footer) return;
    // The offset is added to the position the template gave the footer, so the template's own
    // layout still counts.
    if (OnIPhoneX()) footer->transform().SetLocalPosition(footer->transform().LocalPosition() + glm::vec3(0.0f, FOOTER_IPHONEX_OFFSET, 0.0f));
    // Every button carries a "Selected" mark; only the screen's own button shows it.
    for (engine::UIButton* button : footer->GetComponentsInChildren<engine::UIButton>(true)) {
        // Buttons without such a child are left alone. The match is on the button object's name,
        // so selectedFooterButton has to equal it exactly.
        engine::Transform* mark = button->transform().Find(FOOTER_SELECTED_MARK);
        if (mark) mark->gameObject().SetActive(button->gameObject().Name() == selectedFooterButton);
    }
}

void UIBaseScreen::InitializeCoinbox(bool coinsEnabled, bool keysEnabled) {
    engine::GameObject* box = LoadElement(COINBOX_TEMPLATE);
    if (!box) return;
    if (auto* sizer = box->GetComponentInChildren<CoinboxSizer>(true)) sizer->Init(coinsEnabled, keysEnabled);
    if (OnIPhoneX()) box->transform().SetLocalPosition(box->transform().LocalPosition() + glm::vec3(0.0f, COINBOX_IPHONEX_OFFSET, 0.0f));
}

engine::GameObject* UIBaseScreen::LoadElement(const std::string& path) {
    auto* loader = world().FindService<engine::SceneLoader>();
    // A world without a SceneLoader ends in the same warning as a template that cannot be made;
    // callers get nullptr either way and must check for it.
    engine::GameObject* made = loader ? loader->Instantiate(path, &transform()) : nullptr;
    if (!made) engine::Log::Warning(gameObject().Name() + ": cannot make the element \"" + path + "\"");
    return made;
}

// The width test comes first and keeps a zero width from being divided by. The comparison is
// strict: 1080 x 1920 is exactly 16:9 and gives false, 1080 x 2340 gives about 2.17 and true.
bool UIBaseScreen::IsOutOfProportion(float width, float height) { return width > 0.0f && height / width > 16.0f / 9.0f; }

bool UIBaseScreen::IsOutOfProportion() {
    const engine::World* world = engine::World::Current();
    if (!world) return false;
    const glm::vec2 size = engine::Screen::SizeIn(*world);
    return IsOutOfProportion(size.x, size.y);
}

// Each call adds its own hook, so wiring the same button twice runs both actions on a click. The
// handle is kept beside the button because OnDestroy needs the two together to unsubscribe.
void UIBaseScreen::OnButtonClick(engine::UIButton* button, std::function<void()> action) {
    if (!button) return;
    ButtonHook hook;
    hook.button.Reset(button);
    hook.handle = button->OnClick.Subscribe([action = std::move(action)](engine::UIButton&) { action(); });
    _buttonHooks.push_back(hook);
}

void UIBaseScreen::OnDestroy() {
    for (ButtonHook& hook : _buttonHooks) {
        // A hook whose button reference no longer resolves is skipped.
        if (engine::UIButton* button = hook.button.Get()) button->OnClick.Unsubscribe(&hook.handle);
    }
    _buttonHooks.clear();
}

GameStats* UIBaseScreen::RunStats() {
    // A Game whose stats pointer is null falls through to the scene's instance, which is returned
    // unchecked, so callers must be ready for nullptr.
    if (Game* game = Game::Instance(); game && game->stats) return game->stats;
    return GameStats::Instance();
}

} // namespace lanebound
