#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/internal/ContactDispatcher.h"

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

// Which pairs of colliders touch, from one step to the next. After each step it reads the contact
// manifolds of the pairs Bullet brought up to date, marks the pairs that still touch and reports
// those that ended and those that began. A pair that Bullet left alone (both its objects at rest)
// touches as it did, unless its manifold was emptied or went away. Each collider heads a list of
// its pairs; a pair is looked for in the shorter list of its two colliders, which keeps a ground
// under many bodies cheap.
class ContactTracker final : public ManifoldListener {
public:
    // Surfaces closer than this count as touching.
    static constexpr float kContactOffset = 0.01f;

    // Appends the pairs that stopped touching, then those that started, each in the order of
    // their instance ids.
    void Update(const std::vector<ContactDispatcher::Processed>& processed,
                const btAlignedObjectArray<btPersistentManifold*>& predictive, const PhysicsEngine& engine,
                std::vector<ContactEvent>& events);
    // Bullet emptied a manifold or is about to release it: the pairs it stood for touch only if
    // another manifold says so.
    void ManifoldLost(btPersistentManifold& manifold) override;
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
    // passes over all pairs touch little memory: the manifold the pair was last found in (nullptr
    // once it is emptied or gone), the last update that saw the pair touch, and the last update
    // that read that manifold.
    struct Mark {
        const btPersistentManifold* lastManifold;
        long long seen;
        long long checked;
    };
    // What a manifold's m_companionIdA (zero in every new manifold, and left alone by Bullet) tells
    // the tracker: 0 when no pair was last found in it, the pair's slot plus one when one pair
    // was, and kSeveralPairs when it may hold several pairs (an object of several colliders).
    static constexpr int kSeveralPairs = -1;

    // Reads one manifold; a predictive one lasts a single step and is not kept as a pair's own.
    void Read(btPersistentManifold& manifold, bool predictive, const PhysicsEngine& engine);
    // Marks a pair as touching this step (adding it when it is new) and returns its slot.
    std::int32_t Touch(ColliderRecord* first, ColliderRecord* second, const btPersistentManifold& manifold,
                       bool keep, const PhysicsEngine& engine);
    // Marks as read the pairs last found in a manifold of several pairs.
    void CheckPairsOf(const btPersistentManifold& manifold, const PhysicsEngine& engine);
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
    btManifoldArray _manifolds;
    std::vector<ColliderRecord*> _colliders;
    long long _update = 0;
};

}  // namespace isles::detail
