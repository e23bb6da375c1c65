/*
 * Moves objects between two lists, deactiveObject for spares and activeObject for those handed
 * out, while a routine trims spares at intervals. Get takes from the front of the spares and Put
 * adds at the back. Put does not switch objects off but only moves them away, so callers must
 * place what they get.
 */
#include "track/SpawnPool.h"

#include "track/PoolManager.h"
#include "track/SpawnObject.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace lanebound {

void SpawnPool::Awake() {
    if (_registered) return;
    _registered = true;
    if (PoolManager* manager = PoolManager::Instance()) manager->AddSpawnPool(*this);
}

void SpawnPool::OnEnable() { StartRoutine(Trim()); }

void SpawnPool::OnDisable() { StopAllRoutines(); }

void SpawnPool::Update() {
    // Backwards, so a callback may hand its own object back during the walk.
    for (int i = static_cast<int>(activeObject.size()) - 1; i >= 0; --i) {
        // One callback may hand back several objects, which can leave i past the new end.
        if (i >= static_cast<int>(activeObject.size())) continue;
        activeObject[static_cast<std::size_t>(i)]->OnUpdate();
    }
}

SpawnObject* SpawnPool::MakeNewObject(int coinIndex) {
    if (!objectPrefab) {
        engine::Log::Error("SpawnPool '" + poolName + "' has no object template");
        return nullptr;
    }
    engine::GameObject& made = objectPrefab(transform());
    made.transform().SetParent(&transform(), true);
    // With the default values, index 2 gives x -40 at y -1000.
    made.transform().SetPosition(spawnPoint + spawnSpacing * static_cast<float>(coinIndex));
    made.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    SpawnObject* object = made.GetComponent<SpawnObject>();
    if (!object) object = &made.AddComponent<SpawnObject>();
    deactiveObject.push_back(object);
    return object;
}

SpawnObject* SpawnPool::Get() {
    if (deactiveObject.empty() && !MakeNewObject(static_cast<int>(deactiveObject.size()))) return nullptr;
    SpawnObject* object = deactiveObject.front();
    deactiveObject.erase(deactiveObject.begin());
    activeObject.push_back(object);
    // Put leaves the active state alone, so this matters only for an object that was made or
    // switched inactive elsewhere.
    if (!object->gameObject().ActiveInHierarchy()) object->gameObject().SetActive(true);
    return object;
}

void SpawnPool::Put(SpawnObject& object) {
    // Returning an object twice would list it twice as spare and hand it out to two users.
    if (std::find(deactiveObject.begin(), deactiveObject.end(), &object) != deactiveObject.end()) return;
    engine::Transform& t = object.transform();
    t.SetParent(&transform(), true);
    glm::vec3 p = t.Position();
    p.y = -2000.0f;
    t.SetPosition(p);
    deactiveObject.push_back(&object);
    std::erase(activeObject, &object);
}

// The list passed must not be this pool's own activeObject, because Put erases from that during
// the loop.
void SpawnPool::Put(const std::vector<SpawnObject*>& objects) {
    for (SpawnObject* o : objects) {
        if (o) Put(*o);
    }
}

engine::Routine SpawnPool::OnObjectsChange(bool active) {
    // The copy lets a callback hand objects back or take new ones without disturbing the walk.
    const std::vector<SpawnObject*> handedOut = activeObject;
    for (SpawnObject* o : handedOut) {
        if (!o->IsDestroyed()) o->OnSpawnedObjectChange(active);
    }
    co_yield engine::Routine::NextFrame;
}

void SpawnPool::TrimOnce() {
    const int n = static_cast<int>(deactiveObject.size());
    const int k = std::min(numDeletedPerCleanup, n);
    for (int i = n - 1; i >= std::max(0, n - k - 1); --i) {
        SpawnObject* o = deactiveObject[static_cast<std::size_t>(i)];
        // Leaves the list before it is destroyed, so Get cannot hand out a dead object.
        deactiveObject.erase(deactiveObject.begin() + i);
        world().Destroy(o->gameObject());
    }
}

engine::Routine SpawnPool::Trim() {
    for (;;) {
        TrimOnce();
        co_await engine::WaitForSeconds(cleanupIntervalInSeconds);
    }
}

} // namespace lanebound
