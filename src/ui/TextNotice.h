// A plain notice in the middle of the screen for the game's texts to the player (the tutorial's
// hints): one at a time, each for `duration` seconds of game time, so a hint stays up while the
// run holds for the player. The in-run notice queue replaces it once it exists.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <deque>
#include <string>

namespace engine {
class GameObject;
class UILabel;
} // namespace engine

namespace lanebound {

class TextNotice : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Queue(const std::string& text);
    // The text on screen now; empty when none shows.
    const std::string& Showing() const { return _showing; }

    engine::UILabel* label = nullptr;
    // Shown while a text is up.
    engine::GameObject* panel = nullptr;
    float duration = 2.5f;

private:
    void ShowNext();

    std::deque<std::string> _queue;
    std::string _showing;
    float _left = 0.0f;
    engine::EventHandle _handle = 0;
};

} // namespace lanebound
