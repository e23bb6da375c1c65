// The set of components of one kind that are enabled on active objects, kept up to date by their
// OnEnable / OnDisable so the render and UI systems never walk the scene each frame.
// Adding and removing are O(1); removal moves the last entry into the gap.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

template <typename T>
class ActiveList {
public:
    // Adding twice keeps one entry.
    void Add(T& item) {
        if (_index.count(&item)) return;
        _index.emplace(&item, _items.size());
        _items.push_back(&item);
    }
    // Removing an absent item does nothing.
    void Remove(T& item) {
        auto it = _index.find(&item);
        if (it == _index.end()) return;
        const std::size_t slot = it->second;
        _index.erase(it);
        T* last = _items.back();
        _items.pop_back();
        if (last != &item) {
            _items[slot] = last;
            _index[last] = slot;
        }
    }
    bool Contains(const T& item) const { return _index.count(const_cast<T*>(&item)) != 0; }
    const std::vector<T*>& Items() const { return _items; }
    std::size_t Size() const { return _items.size(); }

private:
    std::vector<T*> _items;
    std::unordered_map<T*, std::size_t> _index;
};

} // namespace engine
