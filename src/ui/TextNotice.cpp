#include "ui/TextNotice.h"

#include "game/Game.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

namespace lanebound {

void TextNotice::Awake() {
    _handle = Game::OnTextMessage.Subscribe([this](const std::string& text) { Queue(text); });
    if (panel) panel->SetActive(false);
}

void TextNotice::OnDestroy() { Game::OnTextMessage.Unsubscribe(&_handle); }

void TextNotice::Queue(const std::string& text) {
    if (text.empty()) return;
    _queue.push_back(text);
    if (_showing.empty()) ShowNext();
}

void TextNotice::ShowNext() {
    _showing.clear();
    if (_queue.empty()) {
        if (panel) panel->SetActive(false);
        return;
    }
    _showing = _queue.front();
    _queue.pop_front();
    _left = duration;
    if (label) label->text = _showing;
    if (panel) panel->SetActive(true);
}

void TextNotice::Update() {
    if (_showing.empty()) return;
    // A run that holds for the player keeps its hint up.
    if (const Game* game = Game::Instance(); game && game->IsHeldForPlayer()) return;
    _left -= engine::Time::DeltaTime();
    // Back in the menu nothing of a run is left on screen.
    if (_left <= 0.0f || (Game::Instance() && Game::Instance()->IsInTopMenu.Get())) ShowNext();
}

} // namespace lanebound
