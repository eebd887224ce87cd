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
    // first has the lower instance id.
    Ref<Collider> first;
    Ref<Collider> second;
    // What each side's collision callback receives (collisions only).
    Collision forFirst;
    Collision forSecond;
};

// Which pairs of colliders touch, from one step to the next. After each step it compares the
// touching pairs with those of the step before and reports what ended and what began.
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
    struct Touch {
        std::uint64_t lo;
        std::uint64_t hi;
        int order;
        ColliderRecord* a;
        ColliderRecord* b;
        const btPersistentManifold* manifold;
    };
    struct Pair {
        std::uint64_t lo;
        std::uint64_t hi;
        ColliderRecord* a;
        ColliderRecord* b;
    };

    void Gather(btDispatcher& dispatcher, const PhysicsEngine& engine);
    void AddTouch(ColliderRecord* first, ColliderRecord* second, int order,
                  const btPersistentManifold* manifold);
    ContactEvent MakeEvent(bool enter, ColliderRecord& a, ColliderRecord& b, const Touch* begin,
                           const Touch* end, const PhysicsEngine& engine) const;

    std::vector<Touch> _touches;
    std::vector<Pair> _pairs;
    std::vector<Pair> _next;
};

}  // namespace isles::detail
