#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

namespace isles::detail {

class PhysicsEngine;
struct ColliderRecord;

// A contact that began or ended in the last step.
struct ContactEvent {
    bool enter = true;
    bool trigger = false;
    // Instance ids of the two colliders, first < second.
    std::uint64_t firstId = 0;
    std::uint64_t secondId = 0;
    Ref<Collider> first;
    Ref<Collider> second;
    // What each side's collision callback receives (collisions only).
    Collision forFirst;
    Collision forSecond;
};

// Which pairs of colliders touch, from one step to the next. After each step it reads Bullet's
// contact manifolds, marks the pairs that still touch and reports those that ended and those that
// began. Each collider heads a list of its pairs; a pair is looked for in the shorter list of its
// two colliders, which keeps a ground under many bodies cheap.
class ContactTracker {
public:
    // Surfaces closer than this count as touching.
    static constexpr float kContactOffset = 0.01f;

    // Appends the pairs that stopped touching, then those that started, each in the order of
    // their instance ids.
    void Update(btDispatcher& dispatcher, const PhysicsEngine& engine, std::vector<ContactEvent>& events);
    // Forgets every pair with this collider, without an event.
    void Forget(const ColliderRecord& record);
    std::size_t PairCount() const { return _pairs.size(); }

private:
    struct Pair {
        ColliderRecord* a;
        ColliderRecord* b;
        // Neighbours in a's list ([0]) and in b's list ([1]), or -1.
        std::int32_t next[2];
        std::int32_t previous[2];
        // The update that found the pair, and its enter event in that update.
        long long born;
        int enterEvent;
    };
    // What each update reads and writes of every pair, kept apart from the pairs so that the
    // passes over all pairs touch little memory: the pair's last manifold, and the last update
    // that saw the pair touch.
    struct Mark {
        const btPersistentManifold* lastManifold;
        long long seen;
    };

    // Marks a pair as touching this step (adding it when it is new) and returns its slot.
    std::int32_t Touch(ColliderRecord* first, ColliderRecord* second, const btPersistentManifold& manifold,
                       const PhysicsEngine& engine);
    // The quick path for a manifold whose pair the tracker already knows: true when it was
    // marked as still touching.
    bool StillTouching(const btPersistentManifold& manifold, Mark* marks, std::size_t pairCount);
    static bool AnyPointTouches(const btPersistentManifold& manifold);
    // The pair of two colliders, or -1.
    std::int32_t Find(const ColliderRecord* first, const ColliderRecord* second) const;
    void Link(std::size_t index);
    void Unlink(std::size_t index);
    void RemovePair(std::size_t index);
    ContactEvent MakeEvent(bool enter, const ColliderRecord& a, const ColliderRecord& b) const;
    void AddContacts(ContactEvent& event, const ColliderRecord& a, const ColliderRecord& b,
                     const btPersistentManifold& manifold, const PhysicsEngine& engine) const;

    std::vector<Pair> _pairs;
    std::vector<Mark> _marks;
    std::vector<ContactEvent> _enters;
    std::vector<ContactEvent> _exits;
    long long _update = 0;
};

}  // namespace isles::detail
