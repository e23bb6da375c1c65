// The widget kit's component on a named descendant of a screen ("Box/Title"), or nullptr: the
// economy screens find their parts by the names their templates give them.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string_view>

namespace lanebound {

template <typename T>
T* FindWidget(const engine::Component& owner, std::string_view path) {
    engine::Transform* found = owner.transform().Find(path);
    return found ? found->gameObject().template GetComponent<T>() : nullptr;
}

// Shows or hides a named descendant; nothing when it is missing.
inline void ShowPart(const engine::Component& owner, std::string_view path, bool shown) {
    if (engine::Transform* found = owner.transform().Find(path)) found->gameObject().SetActive(shown);
}

} // namespace lanebound
