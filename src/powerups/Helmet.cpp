#include "powerups/Helmet.h"

#include "missions/TasksManager.h"
#include "player/Character.h"
#include "powerups/ActiveProp.h"
#include "powerups/CharacterAttachmentCollection.h"
#include "powerups/CoinMagnet.h"
#include "powerups/PowerupGameLink.h"
#include "profile/EnumNames.h"
#include "profile/GameDataInfo.h"
#include "track/Track.h"
#include "track/pickups/PickupParticles.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"
#include "engine/scene/World.h"

namespace lanebound {

namespace {
// The hop out of a burst.
constexpr float BURST_HOP_HEIGHT = 10.0f;
// How far ahead the lane the runner hops on from is free of the obstacles clearing leaves.
constexpr float SAFE_LANE_AHEAD = 80.0f;
} // namespace

Helmet* Helmet::Instance() {
    static engine::InstanceCache<Helmet> cache;
    return cache.Get();
}

void Helmet::Start() {
    helmetThatMatchHelmType.clear();
    HelmtypeCustomSets.clear();
    for (const HelmetSelection& selection : HelmetSelector) {
        if (helmetThatMatchHelmType.count(selection.helmType)) {
            engine::Log::Error("There are more helmets assigned to the helmet selection");
            continue;
        }
        helmetThatMatchHelmType[selection.helmType] = selection.helmetPrefab;
        HelmtypeCustomSets[selection.helmType] = selection.customSet;
    }
    ShowHelmetRoot(false);
}

void Helmet::ResetState() {
    isActive = false;
    isInCooldown = false;
    isAllowed = true;
}

Helmets::HelmType Helmet::GetCurrentEquippedHelmet() const { return GameDataInfo::Instance().currentHelmet(); }

std::string Helmet::GetHelmet() const {
    const Helmets::HelmType type = GetCurrentEquippedHelmet();
    const auto it = helmetThatMatchHelmType.find(type);
    if (it != helmetThatMatchHelmType.end() && !it->second.empty()) return it->second;
    const Helmets::Helm* record = Helmets::Find(type);
    return record ? record->helmModelName : std::string();
}

const Helmet::CustomSet* Helmet::GetCustomSet(Helmets::HelmType type) const {
    const auto it = HelmtypeCustomSets.find(type);
    return it == HelmtypeCustomSets.end() ? nullptr : &it->second;
}

void Helmet::PlayCrashSound() const { PowerupGameLink::Current().PlaySound(CrashSound); }

void Helmet::Pause() {
    CharacterAttachment::Pause();
    ShowHelmetRoot(false);
}

void Helmet::Continue() {
    CharacterAttachment::Continue();
    if (isActive) ShowHelmetRoot(true);
}

void Helmet::Reset() {
    if (Character* runner = Character::Instance()) {
        if (runner->Controller()) runner->Controller()->SetEnabled(true);
        if (runner->characterCollider) runner->characterCollider->SetEnabled(true);
    }
    ShowHelmetRoot(true);
    engine::Time::SetTimeScale(1.0f);
    SetCrashEffect(false);
}

//   step 1        not allowed or cooling down: ends, nothing paid; else prepare (below)
//   every step    waits while its time lasts and no stop is set (the timer stands still in flights)
//   end           not active, cooling down, the ability let go
//   time up       get off: power-down sound, the model put away; the next ride may start at once
//   crash (Stop)  the burst (below); the run statistics end the cool-down later
//   menu          the model put away, state reset, nothing else
engine::Routine Helmet::Begin() {
    if (!isAllowed || isInCooldown) co_return;
    Prepare();
    while (Powerup->timeLeft > 0.0f && stop == StopFlag::None) co_yield engine::Routine::NextFrame;
    isActive = false;
    isInCooldown = true;
    ReleaseAbility();
    OnEndHelmet.Invoke();
    if (stop == StopFlag::StopImmediately) {
        DeleteHelmModel();
        ResetState();
        co_return;
    }
    if (stop == StopFlag::None) {
        GetOff(Character::Instance());
        ResetState();
        co_return;
    }
    co_await Burst();
}

// One helmet paid and counted, the timer registered, the model worn, the ability on, the start
// heard and seen.
void Helmet::Prepare() {
    GameDataInfo::Instance().UseUpgrade(PropType::helmet);
    TasksManager::Instance().PlayerDidThis(TaskTarget::Helmet, 1);
    Powerup = PowerupGameLink::Current().RegisterPowerup(PropType::helmet);
    _isPause = false;
    Character* runner = Character::Instance();
    if (runner && runner->IsStumbling()) runner->StopStumble();
    isActive = true;
    ShowHelmetRoot(true);
    AddHelmetModel();
    const HelmAbility ability = SetupAbility();
    OnSwitchToHelmet.Invoke(_helm, ability);
    OnStartHelmet.Invoke();
    PowerupGameLink::Current().PlaySound(StartSound);
    if (runner && runner->CharacterPickupParticleSystem) runner->CharacterPickupParticleSystem->PickedupDefaultPowerUp();
    // The stop flag is not cleared here: the collection cleared it when the ride was added, and a
    // crash since then (in the frame of the tap) is the crash this ride takes.
}

// The equipped kind's ability. Only the magnet acts; the others are told through OnSwitchToHelmet.
HelmAbility Helmet::SetupAbility() {
    const CustomSet* set = GetCustomSet(GetCurrentEquippedHelmet());
    if (!set) return HelmAbility::None;
    if (set->ability == HelmAbility::Magent) {
        isMagent = true;
        CoinMagnet* magnet = CoinMagnet::Instance();
        CharacterAttachmentCollection* attachments = PowerupGameLink::Current().Attachments();
        if (set->useMagent && magnet) {
            magnet->withHelmet = true;
            if (attachments && !attachments->IsActive(*magnet)) attachments->Add(*magnet);
        }
    }
    return set->ability;
}

// The magnet bound to the ride ends at its next step (unless its own pickup time still runs).
void Helmet::ReleaseAbility() {
    if (!isMagent) return;
    if (CoinMagnet* magnet = CoinMagnet::Instance()) magnet->withHelmet = false;
    isMagent = false;
}

void Helmet::GetOff(Character* runner) {
    PowerupGameLink::Current().PlaySound(powerDownSound);
    if (runner && !runner->isFalling && !runner->isJumping) {
        OnRun.Invoke();
    } else if (PowerupGameLink::Current().LastHitWasWater()) {
        OnJumpFromWater.Invoke();
    } else {
        OnJump.Invoke();
    }
    DeleteHelmModel();
}

//   crash         the crash effect and sound, the model gone; the runner is untouchable from here
//                 to the end, so nothing met meanwhile ends the run the helmet just saved
//   particle wait then the obstacles ahead are hidden and the runner hops on from a safe lane
//   post-crash    runs on for slowMotionDistance (at normal speed), then the effect goes off
//   menu          (StopImmediately at any step) ends the burst at once
engine::Routine Helmet::Burst() {
    ++saves;
    Character* runner = Character::Instance();
    SetCrashEffect(true);
    PlayCrashSound();
    if (PowerupGameLink::Current().LastHitWasWater()) {
        OnJumpFromWater.Invoke();
        if (runner) runner->OnJumpFromWater();
    } else {
        OnJump.Invoke();
    }
    DeleteHelmModel();
    if (runner) runner->stopColliding = true;
    for (float wait = WaitForParticlesDelay; wait > 0.0f; wait -= engine::Time::DeltaTime()) {
        co_yield engine::Routine::NextFrame;
        if (stop == StopFlag::StopImmediately) {
            EndBurst();
            co_return;
        }
    }
    runner = Character::Instance();
    const float normalised = PowerupGameLink::Current().NormalizedGameSpeed();
    if (Track* track = Track::Instance(); track && runner) {
        track->LayEmptyPieces(runner->z, RemoveObstaclesDistance * normalised);
    }
    if (runner) {
        runner->MoveCharacterToSafeLane(SAFE_LANE_AHEAD);
        runner->isFalling = false;
        runner->isJumping = true;
        runner->verticalSpeed = runner->CalculateJumpVerticalSpeed(BURST_HOP_HEIGHT);
    }
    for (float left = slowMotionDistance * normalised; left > 0.0f;) {
        co_yield engine::Routine::NextFrame;
        if (stop == StopFlag::StopImmediately) break;
        left -= PowerupGameLink::Current().LevelSpeed() * engine::Time::DeltaTime();
    }
    EndBurst();
}

// Back to the menu during a burst ends it at once, with the helmet ready for the next run.
void Helmet::EndBurst() {
    SetCrashEffect(false);
    if (Character* runner = Character::Instance()) runner->stopColliding = false;
    if (stop == StopFlag::StopImmediately) ResetState();
}

// The model of the equipped kind under the helmet bone, made once and re-dressed for each ride.
// Without a bone or a model for the kind the runner wears none; the ride still protects.
void Helmet::AddHelmetModel() {
    const std::string model = GetHelmet();
    if (!helmetRoot || model.empty()) return;
    if (!_helm) {
        engine::GameObject& made = world().CreateGameObject("Helm", &helmetRoot->transform());
        auto& renderer = made.AddComponent<engine::Renderer>();
        renderer.mesh.kind = engine::PrimitiveKind::Model;
        renderer.mesh.size = glm::vec3(1.0f);
        renderer.castShadows = false;
        renderer.materialName = helmetMaterial;
        if (auto* render = world().FindService<engine::RenderSystem>()) {
            renderer.SetSharedMaterial(render->Materials().Get(helmetMaterial));
        }
        _helm = &made;
    }
    if (auto* renderer = _helm->GetComponent<engine::Renderer>()) renderer->mesh.model = model;
    _helm->SetActive(true);
}

void Helmet::DeleteHelmModel() {
    if (_helm) _helm->SetActive(false);
    ShowHelmetRoot(false);
}

void Helmet::ShowHelmetRoot(bool shown) {
    if (helmetRoot) helmetRoot->SetActive(shown);
}

void Helmet::SetCrashEffect(bool on) const {
    const Character* runner = Character::Instance();
    engine::ParticleSystem* effect = runner ? runner->helmetCrashParticleSystem : nullptr;
    if (!effect) return;
    if (on) {
        effect->gameObject().SetActive(true);
        effect->Play();
    } else {
        effect->Stop();
    }
}

} // namespace lanebound
