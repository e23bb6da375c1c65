/*
 * Turns a race opponent's events into clip changes and dresses its model. Start finds the body and
 * the animation player, colours the model, then subscribes; each handler cross-fades to a clip
 * and, where the action ends by itself, queues the run after it. The handlers capture this, so
 * OnDestroy has to take back every subscription made in Start.
 */
#include "presentation/RacePlayerRendering.h"

#include "game/RacePlayer.h"
#include "presentation/CharacterCustomization.h"
#include "presentation/RunnerPoser.h"
#include "profile/Characters.h"

#include "engine/anim/Animation.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

#include <cstdlib>

namespace lanebound {

namespace {
// The looks never draw from the shared source: a race's draws must not depend on what is drawn.
std::uint64_t LookSeed = 0x5EED;
} // namespace

void RacePlayerRendering::Start() {
    _body = gameObject().GetComponent<RacePlayer>();
    // Without a body nothing is subscribed, and OnDestroy returns early on the same test.
    if (!_body) return;
    engine::Transform* root = _body->characterRoot;
    _animation = root ? root->gameObject().GetComponent<engine::Animation>() : nullptr;
    // Used when the body has no character root or the root carries no animation player.
    if (!_animation) _animation = gameObject().GetComponentInChildren<engine::Animation>(true);
    Colour();
    // Where no frame is drawn (a headless race) an opponent's limbs are never seen: they are not posed.
    const auto* render = world().FindService<engine::RenderSystem>();
    if (auto* poser = gameObject().GetComponent<RunnerPoser>(); poser && (!render || !render->Backend())) poser->SetEnabled(false);
    // Keeps each event's address beside its handle so OnDestroy can undo them in one loop. The
    // list holds only events without arguments; landing and lane change carry one and have handles
    // of their own.
    auto subscribe = [this](engine::Event<>& event, auto handler) { _plainHandles.emplace_back(&event, event.Subscribe(handler)); };
    subscribe(_body->OnJump, [this] { CrossFade(Animations.Jump, CharacterRendering::CROSS_FADE_JUMP); });
    // Neither jump nor hangtime queues the run, since the landing handler does that.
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
        // A lane change in mid-jump or mid-roll leaves the current clip playing instead of cutting
        // it off with a dodge.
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
    // A fresh generator per call, with the seed raised by one each time and shared by all
    // opponents, so picks vary without touching the shared source.
    engine::Random pick(LookSeed++);
    _animation->CrossFade(names[static_cast<std::size_t>(pick.Range(0, static_cast<int>(names.size())))], fade);
}

void RacePlayerRendering::QueueRun(float fade) {
    if (_animation && !Animations.Run.empty()) _animation->CrossFadeQueued(Animations.Run.front(), fade);
}

void RacePlayerRendering::Colour() {
    auto* dressing = gameObject().GetComponentInChildren<CharacterCustomization>(true);
    if (!dressing) return;
    const glm::vec3 c = _body->colour;
    for (const char* entry : COLOURED_ENTRIES) dressing->paletteOverrides[entry] = engine::Color(c.r, c.g, c.b, 1.0f);
    // The character the recorded race was run as (an unknown one: the first).
    const InputRecord* record = _body->Record();
    // atoi gives 0 for text that is no number, so "abc" and a missing record both lead to type 0.
    // A negative number, or one from none upwards, is also replaced by 0 below.
    const int type = record ? std::atoi(record->character.c_str()) : 0;
    const bool known = type >= 0 && type < static_cast<int>(Characters::CharacterType::none);
    const Characters::Model* character = Characters::Find(static_cast<Characters::CharacterType>(known ? type : 0));
    if (character) {
        dressing->Apply(character->modelName, 0);
    } else if (!dressing->WornModel().empty()) {
        // No character was found, so the look already worn is applied again now that the colour
        // overrides are set.
        dressing->Apply(dressing->WornModel(), dressing->WornTheme());
    }
}

} // namespace lanebound
