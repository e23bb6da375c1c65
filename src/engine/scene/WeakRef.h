// A pointer to a component that knows when the component has been destroyed or freed.
#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace engine {

template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* component) { Reset(component); }

    void Reset(T* component = nullptr) {
        _component = component;
        _life = component ? component->LifeToken() : std::weak_ptr<const void>{};
    }
    // The component, or nullptr once it is destroyed (even before the end of its frame).
    T* Get() const {
        if (!_component || _life.expired() || _component->IsDestroyed()) return nullptr;
        return _component;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* _component = nullptr;
    std::weak_ptr<const void> _life;
};

} // namespace engine
