#include "ui/SaveMeAnimateClock.h"

#include "engine/core/Log.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <string>

namespace lanebound {

namespace {
constexpr float OFFER_SECONDS = 10.0f;
} // namespace

void SaveMeAnimateClock::FillSpriteAmount(float amount) {
    if (!clockSprite) {
        // Said once: the clock is drawn every frame and the countdown itself goes on regardless.
        if (!_reportedMissingSprite) engine::Log::Error("ClockSprite == NULL");
        _reportedMissingSprite = true;
        return;
    }
    _reportedMissingSprite = false;
    clockSprite->SetFillAmount(amount);
    if (timeLabel) timeLabel->text = std::to_string(static_cast<int>(amount * OFFER_SECONDS));
}

} // namespace lanebound
