/*
 * Plays an avatar's clips one after another on the nearest Animation component. The three methods
 * that start a mode set its flags and call Begin, which finds the target and plays the first clip.
 * Play records in nextTime when the clip will end, and Update calls PlayNext once game time gets
 * there.
 */
#include "presentation/AvatarAnimations.h"

#include "presentation/AvatarEyeAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace lanebound {

namespace {
constexpr float IDLE_CROSS_FADE = 0.25f;
} // namespace

void AvatarAnimations::Start() {
    if (!eyeAnimation) eyeAnimation = gameObject().GetComponent<AvatarEyeAnimation>();
}

bool AvatarAnimations::FindTarget() {
    if (Target) return true;
    // Searches from this object up through its parents and stops at the first Animation found.
    for (engine::Transform* t = &transform(); t && !Target; t = t->Parent()) Target = t->gameObject().GetComponent<engine::Animation>();
    if (!Target) engine::Log::Error("AvatarAnimations: No animation component for avatar animations");
    return Target != nullptr;
}

// Empty names are skipped before the draw, so they do not affect the chances. The result refers
// into the given vector, or to a static empty string when nothing is left to pick.
const std::string& AvatarAnimations::PickFrom(const std::vector<std::string>& clips) {
    static const std::string none;
    std::vector<const std::string*> named;
    for (const std::string& clip : clips) {
        if (!clip.empty()) named.push_back(&clip);
    }
    if (named.empty()) return none;
    return *named[static_cast<std::size_t>(_random.Range(0, static_cast<int>(named.size())))];
}

void AvatarAnimations::Begin() {
    if (!FindTarget()) return;
    _running = true;
    _lastWasBreath = false;
    if (!eyeAnimation) eyeAnimation = gameObject().GetComponent<AvatarEyeAnimation>();
    if (eyeAnimation) eyeAnimation->StartAnimating();
    if (useStartClip && !startClip.empty() && Target->HasClip(startClip)) {
        Play(startClip);
        return;
    }
    PlayNext();
}

void AvatarAnimations::StartIdleAnimations() {
    usePopupIdles = useUnlockIdles = false;
    useStartClip = !startClip.empty();
    Begin();
}

void AvatarAnimations::StartIdlePopupAnimations() {
    usePopupIdles = true;
    useUnlockIdles = useStartClip = false;
    Begin();
}

void AvatarAnimations::StartUnlockAnimations() {
    useUnlockIdles = true;
    usePopupIdles = useStartClip = false;
    Begin();
}

void AvatarAnimations::StopIdleAnimations() {
    _running = false;
    _current.clear();
    if (Target) Target->Stop();
    if (eyeAnimation) eyeAnimation->StopAnimating();
}

void AvatarAnimations::Play(const std::string& clip) {
    _current = clip;
    engine::AnimationState* state = Target->GetState(clip);
    Target->CrossFade(clip, IDLE_CROSS_FADE);
    // Rewinds the clip, so one that is played again starts from its beginning.
    if (state) state->time = 0.0f;
    // A clip of 2 s started at game time 10 sets nextTime to 12. Without a state, 1 s is assumed.
    nextTime = engine::Time::GameTime() + (state ? state->Length() : 1.0f);
}

// Breath, an idle, breath, another idle...; popups and unlocks play only their own clips.
void AvatarAnimations::PlayNext() {
    std::string next;
    if (useUnlockIdles) {
        next = PickFrom(UnlockPopup);
    } else if (usePopupIdles) {
        next = PickFrom(IdlesPopup);
    } else if (_lastWasBreath) {
        next = PickFrom(Idles);
        _lastWasBreath = false;
    }
    // Breath stands in when nothing was picked or the clip is missing, in every mode. After Begin
    // the flag is false, so normal idling opens with a breath.
    if (next.empty() || !Target->HasClip(next)) {
        next = Breath;
        _lastWasBreath = true;
    }
    // nextTime is left as it was, so Update tries again on its next pass.
    if (!Target->HasClip(next)) return;
    Play(next);
}

void AvatarAnimations::Update() {
    if (!_running || !PlayIdleAnimations || Paused || !Target) return;
    if (useUnlockIdles) {
        // The rate is in degrees per second: 90 over a frame of 0.1 s turns the target by 9
        // degrees about its own vertical axis.
        const glm::quat turn = glm::angleAxis(glm::radians(unlockTurnRate * engine::Time::DeltaTime()), glm::vec3(0.0f, 1.0f, 0.0f));
        Target->transform().SetLocalRotation(Target->transform().LocalRotation() * turn);
    }
    if (engine::Time::GameTime() >= nextTime) PlayNext();
}

} // namespace lanebound
