// Caches a scene-wide look-up for the `Instance` properties: found on first use, kept until the
// world changes or the component is destroyed. A look-up that finds nothing is remembered too, until
// the world gains a component, so asking every frame for something the scene lacks costs nothing.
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
            if (_missedAt == world->ComponentsAdded()) return nullptr;
        }
        _value.Reset(world->template FindObjectOfType<T>(true));
        _serial = world->Serial();
        _missedAt = _value.Get() ? kNoMiss : world->ComponentsAdded();
        return _value.Get();
    }
    void Set(T* value) {
        _value.Reset(value);
        _missedAt = kNoMiss;
        _serial = World::Current() ? World::Current()->Serial() : 0;
    }

private:
    static constexpr std::uint64_t kNoMiss = ~std::uint64_t{0};
    WeakRef<T> _value;
    std::uint64_t _serial = 0;
    std::uint64_t _missedAt = kNoMiss; // the world's ComponentsAdded when the last look-up found nothing
};

} // namespace engine
