// The helmet ride: a timed attachment, paid from the helmet stock, that absorbs one crash. While
// it rides the runner wears the model of the equipped helmet kind, and a kind with the magnet
// ability keeps the coin magnet running for the whole ride. A crash bursts it: the track ahead is
// cleared, the runner hops on from a safe lane and the helmet cools down until the run statistics
// reset it. A ride that runs out simply ends, and the next may start at once.
#pragma once

#include "powerups/CharacterAttachment.h"
#include "profile/HelmAbility.h"
#include "profile/Helmets.h"

#include "engine/core/Event.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace lanebound {

struct ActiveProp;
class Character;

class Helmet : public CharacterAttachment {
public:
    // What a helmet kind gives its ride.
    struct CustomSet {
        HelmAbility ability = HelmAbility::None;
        // With the magnet ability: the coin magnet runs for the ride.
        bool useMagent = true;
    };
    // One helmet kind: its model (a model resource drawn with the "Helmet" material; empty: the
    // catalogue's model name of the kind) and its set.
    struct HelmetSelection {
        Helmets::HelmType helmType = Helmets::HelmType::normal;
        std::string helmetPrefab;
        CustomSet customSet;
    };

    // The scene's helmet, found on first use and cached.
    static Helmet* Instance();

    // Builds the look-ups from HelmetSelector; a kind listed twice is an error (logged, first kept).
    void Start() override;
    engine::Routine Begin() override;
    // Hides the worn helmet during a flight or a spring jump; Continue shows it again.
    void Pause() override;
    void Continue() override;
    void Reset() override;
    bool ShouldPauseInFlypack() const override { return true; }

    // Not active, not cooling down, allowed to start.
    void ResetState();
    // A ride added now would start: allowed and not cooling down. The double tap and the button
    // add none otherwise, so a crash never meets a ride that was never going to start.
    bool CanRide() const { return isAllowed && !isInCooldown; }
    // The model resource of the equipped helmet kind ("" when neither the selection nor the
    // catalogue names one).
    std::string GetHelmet() const;
    Helmets::HelmType GetCurrentEquippedHelmet() const;
    // The kind's custom set, or none.
    const CustomSet* GetCustomSet(Helmets::HelmType type) const;
    void PlayCrashSound() const;
    // The helmet model worn on this ride (nullptr between rides).
    engine::GameObject* helm() const { return _helm; }

    std::vector<HelmetSelection> HelmetSelector;
    std::string powerDownSound = "PowerDown";
    std::string CrashSound = "Crash";
    std::string StartSound = "PowerUpPickup";
    // Distance (at normal speed) the post-crash run lasts.
    float slowMotionDistance = 90.0f;
    // Seconds between the burst and the clearing of the track; also part of the cool-down.
    float WaitForParticlesDelay = 0.5f;
    // How far ahead (at normal speed) obstacles are hidden after a burst.
    float RemoveObstaclesDistance = 250.0f;
    // The runner's helmet bone: shown while a ride is worn, the parent of the model.
    engine::GameObject* helmetRoot = nullptr;
    // Material of the helmet models (their parts carry their own colours).
    std::string helmetMaterial = "Helmet";

    bool isActive = false;
    bool isInCooldown = false;
    bool isAllowed = true;
    bool isMagent = false;
    std::shared_ptr<ActiveProp> Powerup;
    // Crashes absorbed since the scene started.
    int saves = 0;

    engine::Event<> OnEndHelmet;
    engine::Event<> OnJump;
    engine::Event<> OnJumpFromWater;
    engine::Event<> OnRun;
    engine::Event<> OnStartHelmet;
    engine::Event<engine::GameObject*, HelmAbility> OnSwitchToHelmet;

private:
    void Prepare();
    HelmAbility SetupAbility();
    void ReleaseAbility();
    void GetOff(Character* runner);
    engine::Routine Burst();
    void EndBurst();
    void AddHelmetModel();
    void DeleteHelmModel();
    void ShowHelmetRoot(bool shown);
    void SetCrashEffect(bool on) const;

    std::map<Helmets::HelmType, std::string> helmetThatMatchHelmType;
    std::map<Helmets::HelmType, CustomSet> HelmtypeCustomSets;
    engine::GameObject* _helm = nullptr;
};

} // namespace lanebound
