// Observable values: a Variable raises OnChange only when a set changes its value;
// a VariableBool is true while at least one holder is registered with it.
#pragma once

#include "engine/core/Event.h"

#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class Variable {
public:
    Variable() = default;
    explicit Variable(T initial) : _value(std::move(initial)) {}

    const T& Get() const { return _value; }
    operator const T&() const { return _value; }

    // Stores and raises OnChange(newValue) only when the value differs.
    void Set(const T& value) {
        if (_value == value) return;
        _value = value;
        OnChange.Invoke(_value);
    }
    Variable& operator=(const T& value) {
        Set(value);
        return *this;
    }

    Event<const T&> OnChange;

private:
    T _value{};
};

class VariableBool {
public:
    bool Get() const { return !_holders.empty(); }
    operator bool() const { return Get(); }

    // Registering the same holder twice counts once.
    void Add(const void* holder) {
        if (std::find(_holders.begin(), _holders.end(), holder) != _holders.end()) return;
        bool before = Get();
        _holders.push_back(holder);
        if (before != Get()) OnChange.Invoke(Get());
    }
    void Remove(const void* holder) {
        auto it = std::find(_holders.begin(), _holders.end(), holder);
        if (it == _holders.end()) return;
        bool before = Get();
        _holders.erase(it);
        if (before != Get()) OnChange.Invoke(Get());
    }
    void Clear() {
        bool before = Get();
        _holders.clear();
        if (before != Get()) OnChange.Invoke(Get());
    }
    bool Has(const void* holder) const {
        return std::find(_holders.begin(), _holders.end(), holder) != _holders.end();
    }

    Event<bool> OnChange;

private:
    std::vector<const void*> _holders;
};

} // namespace engine
