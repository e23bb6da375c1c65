// The physics step, contact bookkeeping and queries.
#include "engine/physics/PhysicsWorld.h"

#include "engine/app/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

namespace {

// Finds overlapping pairs with at least one trigger, tells the components on both sides when
// contact starts, lasts and ends, and answers ray and overlap queries. Moved colliders wait in
// queues; Step first brings cached shapes and grid cells up to date, then evaluates the queued
// colliders, sorts standing contacts into Enter and Stay, and only then runs callbacks. Queries do
// the same update first, so they see moves made since the last step. The contact map and each
// collider's key list describe the same contacts and must change together.
std::uint64_t PairKey(const Collider& a, const Collider& b) {
    const std::uint64_t lo = std::min(a.Id(), b.Id()), hi = std::max(a.Id(), b.Id());
    return (lo << 32) | hi;
}

bool InRange(int layer) { return layer >= 0 && layer < 32; }

// The object whose colliders move as one: the nearest controller's object at or above the
// collider, else the collider's own object.
GameObject* BodyOf(Collider& collider) {
    // The walk starts at the collider's own object, so a controller on the same object counts, and
    // the nearest one above wins.
    for (Transform* t = &collider.transform(); t; t = t->Parent()) {
        if (t->gameObject().GetComponent<CharacterController>()) return &t->gameObject();
    }
    return &collider.gameObject();
}

} // namespace

PhysicsWorld::PhysicsWorld(Engine* engine, float cellSize) : _engine(engine), _grid(cellSize) {
    // With a null engine there is no frame call, so Step has to be called directly.
    if (_engine) _engine->AddFrameListener(FramePhase::Physics, this);
}

PhysicsWorld::~PhysicsWorld() {
    if (_engine) _engine->RemoveFrameListener(this);
    // Colliders may outlive the world; clearing the pointer stops their destructors from calling
    // Unregister on it.
    for (Collider* c : _colliders) {
        c->_physics = nullptr;
        c->_registered = false;
    }
}

void PhysicsWorld::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Physics) Step();
}

void PhysicsWorld::Register(Collider& collider) {
    collider._registered = true;
    _colliders.insert(&collider);
    collider.transform().AddObserver(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    _grid.Remove(&collider, collider._cells);
    // The queues, contacts and waiting exits hold plain pointers, so each must let go of the
    // collider before it is freed. The flags spare a search of a queue it is not in.
    if (collider._needsRefile) std::erase(_refileQueue, &collider);
    if (collider._needsContacts) std::erase(_contactQueue, &collider);
    EndContacts(collider, false);
    std::erase_if(_exits, [&](const PendingEvent& e) { return e.a == &collider || e.b == &collider; });
    collider.transform().RemoveObserver(&collider);
    _colliders.erase(&collider);
    collider._physics = nullptr;
    collider._registered = false;
}

void PhysicsWorld::QueueRefile(Collider& collider) {
    // The flag keeps a collider that moves many times from being queued more than once; draining
    // the queue clears it.
    if (collider._needsRefile) return;
    collider._needsRefile = true;
    _refileQueue.push_back(&collider);
}

void PhysicsWorld::QueueContacts(Collider& collider) {
    if (collider._needsContacts) return;
    collider._needsContacts = true;
    _contactQueue.push_back(&collider);
}

// This only takes the collider out of the grid. It stays registered, and its contacts stand until
// a later Step or Unregister ends them.
void PhysicsWorld::Unfile(Collider& collider) { _grid.Remove(&collider, collider._cells); }

void PhysicsWorld::Refile(Collider& collider) {
    collider._shape = collider.WorldShape();
    collider._bounds = collider._shape.Aabb();
    collider._body = BodyOf(collider);
    _grid.Place(&collider, collider._bounds, collider._cells);
}

void PhysicsWorld::SyncTransforms() {
    // Reading a transform re-arms its move notice, so one pass catches everything moved so far.
    std::vector<Collider*> queue;
    // Swapping first lets a notice that arrives during the loop go into a fresh queue instead of
    // growing the one being walked. A collider disabled meanwhile is skipped, and OnEnable queues
    // it again.
    queue.swap(_refileQueue);
    for (Collider* c : queue) {
        c->_needsRefile = false;
        if (c->IsLive()) Refile(*c);
    }
}

bool PhysicsWorld::CanTouch(const Collider& a, const Collider& b) const {
    if (&a == &b || !a.IsLive() || !b.IsLive()) return false;
    if (!a._isTrigger && !b._isTrigger) return false;
    if (a._body == b._body) return false;
    return !GetIgnoreLayerCollision(a.gameObject().Layer(), b.gameObject().Layer());
}

void PhysicsWorld::Step() {
    ++_step;
    _pairTests = 0;
    // Shapes and grid cells must be current before any contact is evaluated, because overlap tests
    // read the cached _shape of both sides.
    SyncTransforms();

    std::vector<Collider*> queue;
    queue.swap(_contactQueue);
    for (Collider* c : queue) {
        c->_needsContacts = false;
        if (c->IsDestroyed()) {
            EndContacts(*c, false);
        } else if (!c->_live) {
            EndContacts(*c, true);
        } else {
            EvaluateContacts(*c);
        }
    }

    // One pass over the standing contacts: drop those whose collider was destroyed, end those
    // that may no longer touch (a layer changed), and sort the rest into Enter and Stay.
    std::vector<PendingEvent>& enters = _enters;
    std::vector<PendingEvent>& stays = _stays;
    enters.clear();
    stays.clear();
    for (auto it = _contacts.begin(); it != _contacts.end();) {
        // EndContact erases the current entry, so the following iterator is taken first; erasing
        // from a map leaves the others valid.
        auto next = std::next(it);
        Contact& contact = it->second;
        if (contact.a->IsDestroyed() || contact.b->IsDestroyed()) {
            EndContact(it, false);
        } else if (!CanTouch(*contact.a, *contact.b)) {
            EndContact(it, true);
        } else {
            (contact.beganStep == _step ? enters : stays).push_back({it->first, contact.a, contact.b});
        }
        it = next;
    }

    std::vector<PendingEvent> exits;
    // Taking the list before any callback runs keeps exits raised by callbacks for a later step.
    // Exits were gathered in queue order, so they are sorted; enters and stays already follow the
    // map's key order.
    exits.swap(_exits);
    std::sort(exits.begin(), exits.end(), [](const auto& l, const auto& r) { return l.key < r.key; });
    _lastPairTests = _pairTests;
    Deliver(exits, ContactEvent::Exit);
    Deliver(enters, ContactEvent::Enter);
    Deliver(stays, ContactEvent::Stay);
}

void PhysicsWorld::EvaluateContacts(Collider& collider) {
    std::vector<Collider*> touching;
    ForEachNear(collider._bounds, [&](Collider& other) {
        if (!CanTouch(collider, other)) return;
        ++_pairTests;
        if (collider._shape.Overlaps(other._shape)) touching.push_back(&other);
    });
    for (Collider* other : touching) {
        // The lower id takes the high half, so ids 3 and 7 give (3 << 32) | 7 whichever side is
        // evaluated, and a pair where both moved gets one contact.
        const std::uint64_t key = PairKey(collider, *other);
        Collider* a = collider.Id() < other->Id() ? &collider : other;
        Collider* b = a == &collider ? other : &collider;
        // An existing contact keeps its beganStep, which later tells Stay from Enter; only
        // seenStep is refreshed.
        auto [it, inserted] = _contacts.try_emplace(key, Contact{a, b, _step, _step});
        it->second.seenStep = _step;
        if (inserted) {
            a->_contactKeys.push_back(key);
            b->_contactKeys.push_back(key);
        }
    }
    // EndContact removes keys from this very list, so the loop walks a copy. A contact not stamped
    // in this step was not among the overlaps just found, so it ends.
    const std::vector<std::uint64_t> keys = collider._contactKeys;
    for (std::uint64_t key : keys) {
        auto it = _contacts.find(key);
        if (it != _contacts.end() && it->second.seenStep != _step) EndContact(it, true);
    }
}

void PhysicsWorld::EndContacts(Collider& collider, bool report) {
    const std::vector<std::uint64_t> keys = collider._contactKeys;
    for (std::uint64_t key : keys) {
        auto it = _contacts.find(key);
        if (it != _contacts.end()) EndContact(it, report);
    }
    collider._contactKeys.clear();
}

void PhysicsWorld::EndContact(std::map<std::uint64_t, Contact>::iterator it, bool report) {
    const std::uint64_t key = it->first;
    Contact contact = it->second;
    _contacts.erase(it);
    std::erase(contact.a->_contactKeys, key);
    std::erase(contact.b->_contactKeys, key);
    // A contact that began in this very step was never reported, so its end is not either.
    if (report && contact.beganStep != _step) _exits.push_back({key, contact.a, contact.b});
}

void PhysicsWorld::Deliver(const std::vector<PendingEvent>& events, ContactEvent kind) {
    for (const PendingEvent& e : events) {
        // An earlier callback may have destroyed either side.
        if (e.a->IsDestroyed() || e.b->IsDestroyed()) continue;
        Notify(*e.a, *e.b, kind);
        if (e.a->IsDestroyed() || e.b->IsDestroyed()) continue;
        Notify(*e.b, *e.a, kind);
    }
}

void PhysicsWorld::Notify(Collider& self, Collider& other, ContactEvent kind) {
    const auto& components = self.gameObject().Components();
    // Index loop: a callback may add components.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        // Stay is sent only to components with _hearsTriggerStay set, while Enter and Exit do not
        // look at that flag.
        if (c.IsDestroyed() || (kind == ContactEvent::Stay && !c._hearsTriggerStay)) continue;
        switch (kind) {
        case ContactEvent::Enter: c.OnTriggerEnter(other); break;
        case ContactEvent::Stay: c.OnTriggerStay(other); break;
        case ContactEvent::Exit: c.OnTriggerExit(other); break;
        }
        if (other.IsDestroyed()) return;
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!InRange(layerA) || !InRange(layerB)) return;
    // Both directions are stored, so a lookup reads one row: ignoring layers 4 and 5 sets bit 5 in
    // row 4 and bit 4 in row 5.
    auto set = [&](int row, int column) {
        const std::uint32_t bit = 1u << column;
        auto& mask = _ignoredLayers[static_cast<std::size_t>(row)];
        mask = ignore ? (mask | bit) : (mask & ~bit);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Standing contacts between those layers end at the next step; new ones form as things move.
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!InRange(layerA) || !InRange(layerB)) return false;
    return (_ignoredLayers[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
}

bool PhysicsWorld::Queryable(const Collider& collider, LayerMask layerMask, bool queryTriggers) {
    return collider.IsLive() && (queryTriggers || !collider._isTrigger) &&
           layerMask.Contains(collider.gameObject().Layer());
}

template <typename OnHit, typename KeepGoing>
bool PhysicsWorld::CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           LayerMask layerMask, bool queryTriggers, OnHit&& onHit, KeepGoing&& keepGoing) {
    const float length = glm::length(direction);
    // The negated comparisons also turn away NaN, which would slip past a plain <= 0 test.
    if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 dir = direction / length;
    SyncTransforms();
    const std::uint64_t stamp = ++_queryStamp;
    _grid.Traverse(
        origin, dir, maxDistance,
        [&](Collider* c) {
            // A collider filed in several cells can come up more than once along the ray; the
            // stamp lets one query test it once. A new stamp per query saves clearing old marks.
            if (c->_queryStamp == stamp) return;
            c->_queryStamp = stamp;
            if (!Queryable(*c, layerMask, queryTriggers)) return;
            glm::vec3 normal;
            if (const auto t = c->_shape.Raycast(origin, dir, maxDistance, normal))
                onHit(RaycastHit{c, origin + dir * *t, normal, *t});
        },
        keepGoing);
    return true;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask layerMask, bool queryTriggers) {
    std::optional<RaycastHit> best;
    // The walk goes on while tCell equals the best distance, so a collider at the same distance in
    // a later cell can still win by its lower id.
    CastRay(
        origin, direction, maxDistance, layerMask, queryTriggers,
        [&](const RaycastHit& hit) {
            // Equal distances go to the older collider, so the answer does not depend on filing order.
            if (!best || hit.distance < best->distance ||
                (hit.distance == best->distance && hit.collider->Id() < best->collider->Id()))
                best = hit;
        },
        [&](float tCell) { return !best || tCell <= best->distance; });
    return best;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, LayerMask layerMask, bool queryTriggers) {
    std::vector<RaycastHit> hits;
    CastRay(
        origin, direction, maxDistance, layerMask, queryTriggers, [&](const RaycastHit& hit) { hits.push_back(hit); },
        [](float) { return true; });
    // Hits arrive in the order the grid yields them; sorting by distance and then id makes the
    // result repeatable.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& l, const RaycastHit& r) {
        return l.distance != r.distance ? l.distance < r.distance : l.collider->Id() < r.collider->Id();
    });
    return hits;
}

std::vector<Collider*> PhysicsWorld::Overlapping(const CollisionShape& shape, LayerMask layerMask, bool queryTriggers) {
    std::vector<Collider*> found;
    SyncTransforms();
    ForEachNear(shape.Aabb(), [&](Collider& c) {
        if (Queryable(c, layerMask, queryTriggers) && c._shape.Overlaps(shape)) found.push_back(&c);
    });
    std::sort(found.begin(), found.end(), [](Collider* l, Collider* r) { return l->Id() < r->Id(); });
    return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask layerMask,
                                                   bool queryTriggers) {
    // Passing the centre as both ends makes a capsule of no length, so spheres need no overlap
    // code of their own.
    return Overlapping(CollisionShape::Capsule(center, center, radius), layerMask, queryTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, LayerMask layerMask, bool queryTriggers) {
    return Overlapping(CollisionShape::Box(center, rotation, halfExtents), layerMask, queryTriggers);
}

} // namespace engine
