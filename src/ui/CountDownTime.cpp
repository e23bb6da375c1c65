/*
 * Shows the time left on the copper or silver chest and reports when it runs out. The time is read
 * from the profile on each update, not counted here, so the display cannot drift. StartCount opens
 * the widget by growing its vertical scale, and EndCount or reaching zero closes it again.
 */
#include "ui/CountDownTime.h"

#include "profile/GameDataInfo.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cstdio>

namespace lanebound {

std::string CountDownTime::Format(const std::string& format, std::chrono::seconds left) {
    const long long s = std::max<long long>(0, left.count());
    // 3725 seconds split into 1, 2 and 5. Hours are not wrapped at 24.
    const long long parts[3] = {s / 3600, (s / 60) % 60, s % 60};
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // "{n}" or "{n:00}", n from 0 to 2; anything else is copied as it is.
        const std::size_t close = format[i] == '{' ? format.find('}', i) : std::string::npos;
        const char n = close != std::string::npos && close > i + 1 ? format[i + 1] : '\0';
        if (n < '0' || n > '2') {
            text += format[i];
            continue;
        }
        const std::string spec = format.substr(i + 2, close - i - 2);
        // The width is the length of the spec without its colon: ":00" gives 2, so 5 prints as
        // "05".
        const int width = spec.starts_with(":") ? static_cast<int>(spec.size()) - 1 : 0;
        char digits[32];
        std::snprintf(digits, sizeof digits, "%0*lld", width, parts[n - '0']);
        text += digits;
        i = close;
    }
    return text;
}

std::chrono::seconds CountDownTime::TimeLeft() const {
    const GameDataInfo& profile = GameDataInfo::Instance();
    return _id == SILVER ? profile.SliverWaitingTime() : profile.CopperWaitingTime();
}

void CountDownTime::StartCount(int id) {
    if (_counting) return;
    gameObject().SetActive(true);
    _id = id;
    // No time of zero or more equals -1, so the first Update reports its reading.
    _lastShown = -1;
    _counting = true;
    _animating = willAnimate ? 1 : 0;
    glm::vec3 scale = transform().LocalScale();
    scale.y = willAnimate ? 0.0f : 1.0f;
    transform().SetLocalScale(scale);
    Update();
}

void CountDownTime::EndCount() {
    if (!_counting) return;
    _counting = false;
    // The object stays active while it shrinks; Animate deactivates it once the scale reaches 0.
    _animating = willAnimate ? -1 : 0;
    if (!willAnimate) gameObject().SetActive(false);
}

void CountDownTime::Animate() {
    if (_animating == 0) return;
    glm::vec3 scale = transform().LocalScale();
    // A duration of 0 finishes the animation in one step.
    const float step = duration > 0.0f ? engine::Time::DeltaTime() / duration : 1.0f;
    scale.y = std::clamp(scale.y + static_cast<float>(_animating) * step, 0.0f, 1.0f);
    transform().SetLocalScale(scale);
    if (_animating > 0 && scale.y >= 1.0f) _animating = 0;
    if (_animating < 0 && scale.y <= 0.0f) {
        _animating = 0;
        gameObject().SetActive(false);
    }
}

void CountDownTime::Update() {
    Animate();
    if (!_counting) return;
    const std::chrono::seconds left = TimeLeft();
    if (left.count() != _lastShown) {
        _lastShown = left.count();
        onRefreshWhenTimeUpdate.Invoke(left);
    }
    if (left.count() > 0) {
        if (auto* label = gameObject().GetComponent<engine::UILabel>()) {
            const std::string text = Format(format, left);
            if (label->text != text) label->text = text;
        }
        return;
    }
    // Cleared before the end event, so a subscriber may call StartCount again, and an EndCount
    // from it does nothing.
    _counting = false;
    _animating = willAnimate ? -1 : 0;
    if (!willAnimate) gameObject().SetActive(false);
    onRefreshWhenTimeEnd.Invoke();
}

} // namespace lanebound
