// Caches a scene-wide look-up for the `Instance` properties: found on first use, kept until the
// world changes or the component is destroyed.
#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/scene/World.h"

namespace engine {

template <typename T>
class InstanceCache {
public:
    // The cached component, looking it up (inactive objects included) when the cache is stale.
    T* Get() {
        World* world = World::Current();
        if (!world) return nullptr;
        if (_serial == world->Serial()) {
            if (T* value = _value.Get()) return value;
        }
        _value.Reset(world->template FindObjectOfType<T>(true));
        _serial = world->Serial();
        return _value.Get();
    }
    void Set(T* value) {
        _value.Reset(value);
        _serial = World::Current() ? World::Current()->Serial() : 0;
    }

private:
    WeakRef<T> _value;
    std::uint64_t _serial = 0;
};

} // namespace engine
