/*
 * Keeps a component's enabled state and runs its routines, telling the world when either needs
 * attention. StartRoutine files a routine and takes its first step at once; TickRoutines then
 * advances it on later frames until it ends or is stopped. Stopping during a step or a tick only
 * marks the entry, and whoever is running the step or tick removes it afterwards. Entries are held
 * by pointer, so they stay in place when a step starts more routines and the list grows.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

namespace {
RoutineId NextRoutineId() {
    // Ids start at 1 and are shared by all components, which leaves 0 free to mean that nothing
    // was started.
    static RoutineId next = 0;
    return ++next;
}
} // namespace

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }
World& Component::world() const { return _gameObject->world(); }

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is stored even when the world is not told, so a component disabled before it awakes
    // keeps that setting.
    if (_destroyed || !_gameObject || !_gameObject->ActiveInHierarchy() || !_awoken) return;
    if (enabled) {
        world().ComponentActivated(*this);
    } else {
        world().ComponentDeactivated(*this);
    }
}

// The base body runs only if a subclass does not override it or calls up to it, and so records
// that there is no update work. An override should not call it. LateUpdate and OnTriggerStay work
// the same way.
void Component::Update() { _hasUpdate = false; }

void Component::LateUpdate() { _hasLateUpdate = false; }

void Component::OnTriggerStay(Collider& /*other*/) { _hearsTriggerStay = false; }

void Component::SetUpdateOrder(int order) {
    if (_updateOrder == order) return;
    _updateOrder = order;
    if (_gameObject) world().UpdateOrderChanged();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return 0;
    if (_destroyed || !_gameObject || !_gameObject->ActiveInHierarchy()) {
        Log::Warning("Routine not started: object '" + (_gameObject ? _gameObject->Name() : std::string("?")) +
                     "' is inactive");
        return 0;
    }
    const RoutineId id = NextRoutineId();
    // Filed before the first step so the step may stop it (or start others) safely.
    _routines.push_back(std::make_unique<RunningRoutine>(RunningRoutine{id, std::move(routine), Time::FrameCount()}));
    RunningRoutine* entry = _routines.back().get();
    entry->running = true;
    const bool alive = entry->routine.Step();
    entry->running = false;
    // The id is returned even if the routine ended in its first step; IsRoutineRunning then
    // reports false for it.
    if (!alive || entry->stopped) {
        std::erase_if(_routines, [entry](const auto& r) { return r.get() == entry; });
        return id;
    }
    world().RoutinesStarted(*this);
    return id;
}

void Component::StopRoutine(RoutineId id) {
    for (auto it = _routines.begin(); it != _routines.end(); ++it) {
        if ((*it)->id != id) continue;
        // A routine cannot be torn down while it is executing; it is dropped once its step returns.
        if ((*it)->running || _tickingRoutines) {
            (*it)->stopped = true;
        } else {
            _routines.erase(it);
        }
        return;
    }
}

void Component::StopAllRoutines() {
    // Erasing here would shift the entries that TickRoutines is walking by index.
    if (_tickingRoutines) {
        for (auto& r : _routines) r->stopped = true;
        return;
    }
    bool anyRunning = std::any_of(_routines.begin(), _routines.end(), [](const auto& r) { return r->running; });
    if (anyRunning) {
        // Outside a tick, a running entry is in its first step. StartRoutine removes that one, and
        // the next TickRoutines sweeps out the others.
        for (auto& r : _routines) r->stopped = true;
    } else {
        _routines.clear();
    }
}

bool Component::IsRoutineRunning(RoutineId id) const {
    return std::any_of(_routines.begin(), _routines.end(),
                       [id](const auto& r) { return r->id == id && !r->stopped; });
}

int Component::RunningRoutineCount() const {
    return static_cast<int>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& r) { return !r->stopped; }));
}

void Component::TickRoutines() {
    _tickingRoutines = true;
    const int frame = Time::FrameCount();
    // Routines started during this tick are appended and wait for the next frame.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningRoutine* entry = _routines[i].get();
        // A routine started earlier in this frame has already taken its step, so it is not
        // advanced twice.
        if (entry->stopped || entry->startFrame == frame) continue;
        entry->running = true;
        const bool alive = entry->routine.Tick();
        entry->running = false;
        if (!alive) entry->stopped = true;
    }
    _tickingRoutines = false;
    // An entry still inside its first step is left for StartRoutine, which holds a pointer to it.
    std::erase_if(_routines, [](const auto& r) { return r->stopped && !r->running; });
}

} // namespace engine
