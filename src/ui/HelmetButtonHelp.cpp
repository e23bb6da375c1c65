/*
 * Drives the helmet button during a run from two sides. Events from the helmet and the run's
 * statistics move the state between Using, ColdDown and Normal and set the ring, while Update
 * polls visibility, stock and the ride's remaining time. A click attaches the helmet to the runner
 * if CanStart agrees. Start makes the subscriptions and OnDestroy must undo them, as their
 * callbacks hold this object.
 */
#include "ui/HelmetButtonHelp.h"

#include "game/EndlessManager.h"
#include "game/Game.h"
#include "game/GameStats.h"
#include "powerups/ActiveProp.h"
#include "powerups/CharacterAttachmentCollection.h"
#include "powerups/Helmet.h"
#include "profile/GameDataInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <string>

namespace lanebound {

namespace {
// The ring counts as empty from here.
constexpr float EMPTY_FILL = 0.001f;

int HelmetsOwned() { return GameDataInfo::Instance().GetUpgradeAmount(PropType::helmet); }
} // namespace

void HelmetButtonHelp::Start() {
    if (button) _clickHandle = button->OnClick.Subscribe([this](engine::UIButton&) { OnClick(); });
    Follow(Helmet::Instance(), GameStats::Instance());
    if (body) body->SetActive(false);
}

void HelmetButtonHelp::OnDestroy() {
    if (button) button->OnClick.Unsubscribe(&_clickHandle);
    StopFollowing();
}

void HelmetButtonHelp::Follow(Helmet* helmet, GameStats* stats) {
    if (helmet) {
        _helmet.Reset(helmet);
        _startHandle = helmet->OnStartHelmet.Subscribe([this] {
            state = State::Using;
            const Helmet* riding = _helmet.Get();
            // The time left at the start serves as the full length; it is 0 without a powerup,
            // which keeps Update from dividing by it.
            _rideLength = riding && riding->Powerup ? riding->Powerup->timeLeft : 0.0f;
            SetFill(1.0f);
        });
        _endHandle = helmet->OnEndHelmet.Subscribe([this] {
            state = State::ColdDown;
            SetFill(1.0f);
        });
    }
    if (stats) {
        _stats.Reset(stats);
        _coolingHandle = stats->OnHelmetInCooling.Subscribe([this](float progress) {
            // Progress reported outside the cool-down is dropped, so it cannot overwrite the ring
            // of a running ride.
            if (state != State::ColdDown) return;
            SetFill(progress);
            if (progress <= EMPTY_FILL) state = State::Normal;
        });
    }
}

void HelmetButtonHelp::StopFollowing() {
    // The weak references yield null once their target is gone, and then there is nothing to
    // unsubscribe from.
    if (Helmet* helmet = _helmet.Get()) {
        helmet->OnStartHelmet.Unsubscribe(&_startHandle);
        helmet->OnEndHelmet.Unsubscribe(&_endHandle);
    }
    if (GameStats* stats = _stats.Get()) stats->OnHelmetInCooling.Unsubscribe(&_coolingHandle);
}

void HelmetButtonHelp::SetFill(float amount) {
    if (coolDownFill) coolDownFill->SetFillAmount(amount);
}

void HelmetButtonHelp::Update() {
    const int owned = HelmetsOwned();
    const bool shown = GameDataInfo::Instance().tutorialCompleted() && owned > 0;
    if (body && body->ActiveSelf() != shown) body->SetActive(shown);
    // _shownAmount starts at -1, so even a stock of 0 is written the first time.
    if (amountLabel && owned != _shownAmount) {
        amountLabel->text = std::to_string(owned);
        _shownAmount = owned;
    }
    if (state == State::None) {
        state = State::Normal;
        SetFill(0.0f);
    }
    // While riding, the ring empties with the ride's time.
    const Helmet* helmet = _helmet.Get();
    if (state == State::Using && helmet && helmet->isActive && helmet->Powerup && _rideLength > 0.0f) {
        // A ride that started with 10 seconds and has 4 left fills the ring to 0.4.
        SetFill(helmet->Powerup->timeLeft / _rideLength);
    }
    // Ends the cool-down from the helmet's own flags too, in case no progress report came low
    // enough to do it.
    if (state == State::ColdDown && helmet && !helmet->isInCooldown && !helmet->isActive) {
        state = State::Normal;
        SetFill(0.0f);
    }
}

bool HelmetButtonHelp::CanStart() const {
    const Game* game = Game::Instance();
    Helmet* helmet = _helmet.Get();
    if (!game || !helmet || !helmet->CanRide() || !game->IsInEndlessGame() || !game->IsInRunningMode() || game->IsDead()) {
        return false;
    }
    return HelmetsOwned() > 0 && !const_cast<Game*>(game)->Attachment().IsActive(*helmet);
}

void HelmetButtonHelp::OnClick() {
    Game* game = Game::Instance();
    // Marked before the check, so a press that starts no ride still counts as a button press.
    if (game) game->wasButtonClicked = true;
    if (!CanStart()) return;
    // CanStart has already ruled out a null game and a null helmet.
    game->Attachment().Add(*_helmet.Get());
}

} // namespace lanebound
