// The guard's loop clip and the dog's trot.
#include "presentation/GuardLook.h"

#include "player/FollowingGuard.h"
#include "presentation/SoundManager.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace lanebound {

namespace {
// Start records the dog's rest pose and hands the guard's proximity loop its clip. LateUpdate then
// reads the run clip's time and weight and rebuilds the dog's pose from that rest each frame.
// Nothing is added up over frames, so a run clip at weight zero puts body and tail back at rest.
constexpr float PI = 3.14159265358979f;
}

// One hop per stride, touching the rest height at both ends. A 0.8 s run clip with two strides
// gives a stride of 0.4, so the peak comes at t = 0.2. A stride of zero or less gives no lift and
// avoids the division.
float GuardLook::TrotLift(float t, float stride, float height) {
    return stride > 0.0f ? height * std::abs(std::sin(PI * t / stride)) : 0.0f;
}

float GuardLook::TailAngle(float t, float stride, float wag) {
    return stride > 0.0f ? wag * std::sin(2.0f * PI * t / stride) : 0.0f;
}

void GuardLook::Start() {
    _guard = gameObject().GetComponent<FollowingGuard>();
    if (!animation && _guard) animation = _guard->guardAnimation;
    if (dogBody) _dogRest = dogBody->LocalPosition();
    if (dogTail) _tailRest = dogTail->LocalRotation();
    if (!_guard) return;
    if (!_guard->IsInitialized()) _guard->Initialize();
    const SoundManager* sounds = SoundManager::Instance();
    const AudioClipInfo* info = sounds ? sounds->Find(loopSound) : nullptr;
    if (info && info->Clip && _guard->proximityLoop) _guard->proximityLoop->SetClip(info->Clip);
}

void GuardLook::LateUpdate() {
    if (!dogBody || !animation) return;
    engine::AnimationState* run = (*animation)[runClip];
    const bool running = run && run->enabled && run->weight > 0.0f;
    const float stride = run ? run->Length() / stridesPerRun : 0.0f;
    const float t = running ? run->time : 0.0f;
    const float weight = running ? run->weight : 0.0f;
    dogBody->SetLocalPosition(_dogRest + glm::vec3(0.0f, weight * TrotLift(t, stride, trotHeight), 0.0f));
    if (dogTail) {
        const float angle = glm::radians(weight * TailAngle(t, stride, tailWag));
        dogTail->SetLocalRotation(glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)) * _tailRest);
    }
}

} // namespace lanebound
