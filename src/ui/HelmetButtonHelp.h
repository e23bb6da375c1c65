// The in-run helmet button: it shows how many helmets the player owns and is there only while
// there is one to wear (and once the tutorial is done); its ring follows the helmet, full and
// emptying as a ride runs, full again when it bursts and emptying over the cool-down. Pressing it
// starts a ride like the double tap does.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
} // namespace engine

namespace lanebound {

class GameStats;
class Helmet;

class HelmetButtonHelp : public engine::Component {
public:
    enum class State { Normal = 0, Using = 1, ColdDown = 2, None = 3 };

    void Start() override;
    void OnDestroy() override;
    // Shown or not, the amount, and the ring while a ride runs.
    void Update() override;

    // Starts a ride: an endless run in its running state, the runner alive, a helmet owned and
    // none riding. The game hears a button was pressed, so the press is no tap of a double tap.
    void OnClick();
    bool CanStart() const;
    State GetState() const { return state; }

    // Shown while the button is there; the button, the amount and the ring inside it.
    engine::GameObject* body = nullptr;
    engine::UIButton* button = nullptr;
    engine::UILabel* amountLabel = nullptr;
    engine::UISprite* coolDownFill = nullptr;

private:
    void SetFill(float amount);
    void Follow(Helmet* helmet, GameStats* stats);
    void StopFollowing();

    State state = State::None;
    int _shownAmount = -1;
    // The time the running ride started with.
    float _rideLength = 0.0f;
    engine::WeakRef<Helmet> _helmet;
    engine::WeakRef<GameStats> _stats;
    engine::EventHandle _clickHandle = 0;
    engine::EventHandle _startHandle = 0;
    engine::EventHandle _endHandle = 0;
    engine::EventHandle _coolingHandle = 0;
};

} // namespace lanebound
