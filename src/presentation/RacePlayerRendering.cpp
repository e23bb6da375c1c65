#include "presentation/RacePlayerRendering.h"

#include "game/RacePlayer.h"
#include "presentation/RunnerPoser.h"

#include "engine/anim/Animation.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

namespace {
// The looks never draw from the shared source: a race's draws must not depend on what is drawn.
std::uint64_t LookSeed = 0x5EED;
} // namespace

void RacePlayerRendering::Start() {
    _body = gameObject().GetComponent<RacePlayer>();
    if (!_body) return;
    engine::Transform* root = _body->characterRoot;
    _animation = root ? root->gameObject().GetComponent<engine::Animation>() : nullptr;
    if (!_animation) _animation = gameObject().GetComponentInChildren<engine::Animation>(true);
    Colour();
    // Where no frame is drawn (a headless race) an opponent's limbs are never seen: they are not posed.
    const auto* render = world().FindService<engine::RenderSystem>();
    if (auto* poser = gameObject().GetComponent<RunnerPoser>(); poser && (!render || !render->Backend())) poser->SetEnabled(false);
    auto subscribe = [this](engine::Event<>& event, auto handler) { _plainHandles.emplace_back(&event, event.Subscribe(handler)); };
    subscribe(_body->OnJump, [this] { CrossFade(Animations.Jump, CharacterRendering::CROSS_FADE_JUMP); });
    subscribe(_body->OnHangtime, [this] { CrossFade(Animations.Hangtime, CharacterRendering::CROSS_FADE_HANGTIME); });
    subscribe(_body->OnRoll, [this] {
        CrossFade(Animations.Roll, CharacterRendering::CROSS_FADE_ROLL);
        QueueRun(CharacterRendering::QUEUE_AFTER_ROLL);
    });
    _landingHandle = _body->OnLanding.Subscribe([this](engine::Transform&) {
        CrossFade(Animations.Land, CharacterRendering::CROSS_FADE_LAND);
        QueueRun(CharacterRendering::QUEUE_AFTER_LAND);
    });
    _changeTrackHandle = _body->OnChangeTrack.Subscribe([this](BasePlayer::OnChangeTrackDirection direction) {
        if (_body->IsJumping() || _body->IsRolling()) return;
        CrossFade(direction == BasePlayer::OnChangeTrackDirection::Left ? Animations.DodgeLeft : Animations.DodgeRight, CharacterRendering::CROSS_FADE_DODGE);
        QueueRun(CharacterRendering::QUEUE_AFTER_DODGE);
    });
    if (_animation && !Animations.Run.empty()) _animation->Play(Animations.Run.front());
}

void RacePlayerRendering::OnDestroy() {
    if (!_body) return;
    for (auto& [event, handle] : _plainHandles) event->Unsubscribe(&handle);
    _body->OnLanding.Unsubscribe(&_landingHandle);
    _body->OnChangeTrack.Unsubscribe(&_changeTrackHandle);
}

void RacePlayerRendering::CrossFade(const std::vector<std::string>& names, float fade) {
    if (!_animation || names.empty()) return;
    engine::Random pick(LookSeed++);
    _animation->CrossFade(names[static_cast<std::size_t>(pick.Range(0, static_cast<int>(names.size())))], fade);
}

void RacePlayerRendering::QueueRun(float fade) {
    if (_animation && !Animations.Run.empty()) _animation->CrossFadeQueued(Animations.Run.front(), fade);
}

void RacePlayerRendering::Colour() {
    const glm::vec3 c = _body->colour;
    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
        for (const char* part : COLOURED_PARTS) {
            if (renderer->gameObject().Name() == part) renderer->GetMaterial().SetColor(engine::Color(c.r, c.g, c.b, 1.0f));
        }
    }
}

} // namespace lanebound
