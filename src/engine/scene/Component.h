// Base of everything attached to a game object. The world calls the lifecycle hooks:
//   Awake        once, when the object is first active (after a whole scene or template is built)
//   OnEnable     each time the component becomes enabled while its object is active
//   Start        once, before the component's first Update
//   Update       every frame while enabled and active
//   LateUpdate   every frame, after physics and contacts
//   OnDisable    each time it stops being enabled-and-active (also before destruction)
//   OnDestroy    once, at the end of the frame in which it was destroyed
// plus the contact, focus, pause and quit callbacks below.
#pragma once

#include "engine/routines/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

// The identity of a started routine, for StopRoutine; 0 is none.
using RoutineId = std::uint64_t;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    World& world() const;

    bool Enabled() const { return _enabled; }
    // Enabling or disabling raises OnEnable / OnDisable when the object is active.
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }
    // Expires when the component is freed, so holders can tell a dangling pointer (see WeakRef).
    std::weak_ptr<const void> LifeToken() const { return _life; }

    // Starts a routine owned by this component; its first step runs inside this call.
    // Routines stop when stopped, when the object goes inactive, or when the component is destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;
    int RunningRoutineCount() const;

    // Lifecycle hooks. Update and LateUpdate are called only on components whose class has its
    // own: the base versions take a component off that phase's list (so an override must never
    // call Component::Update or Component::LateUpdate).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts between a trigger collider and another collider (either may carry the trigger).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // The base OnTriggerStay marks the class as one that does not listen, so standing contacts skip it.
    virtual void OnTriggerStay(Collider& other);
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // The application lost or gained focus, was paused or resumed, or is about to quit.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Start, Update and LateUpdate reach components in ascending update order (ties: creation
    // order); 0 unless scene data ("updateOrder") or code sets it. A change applies from the next phase.
    int UpdateOrder() const { return _updateOrder; }
    void SetUpdateOrder(int order);

    // The name under which the type is registered for scene data (empty when unregistered).
    const std::string& TypeName() const { return _typeName; }
    // This component's number in its world: unique for the world's life, never reused.
    std::uint64_t InstanceId() const { return _creation; }

private:
    friend class GameObject;
    friend class World;
    friend class PhysicsWorld;

    struct RunningRoutine {
        RoutineId id;
        Routine routine;
        int startFrame;
        bool running = false; // inside its step right now
        bool stopped = false; // to be dropped once no longer running
    };

    void TickRoutines();

    GameObject* _gameObject = nullptr;
    std::string _typeName;
    int _updateOrder = 0;
    std::uint64_t _creation = 0; // the world's count of components when this one was added
    bool _hasUpdate = true;      // until the base Update is reached
    bool _hasLateUpdate = true;
    bool _hearsTriggerStay = true; // until the base OnTriggerStay is reached
    bool _inUpdaters = false;    // on the world's per-phase lists
    bool _inLateUpdaters = false;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false; // OnEnable ran and OnDisable has not yet
    bool _destroyed = false;
    bool _releasing = false; // freed at the end of this frame
    std::shared_ptr<const void> _life = std::make_shared<int>(0);
    std::vector<std::unique_ptr<RunningRoutine>> _routines;
    bool _tickingRoutines = false;
};

} // namespace engine
