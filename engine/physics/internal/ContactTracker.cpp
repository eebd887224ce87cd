#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsEngine.h"

namespace isles::detail {

namespace {

// True when the object stands for several colliders, which its contact points tell apart by
// child index. A body whose one solid sits off its centre has a compound shape of one child: it
// stands for that collider alone.
bool HasSeveralParts(const btCollisionObject& object) {
    return object.getUserIndex() == kBodyTag &&
           static_cast<const BodyRecord*>(object.getUserPointer())->parts.size() > 1;
}

// The broadphase filters whole bodies; parts of a compound body are matched here one by one.
bool MayTouch(const ColliderRecord& a, const ColliderRecord& b, const CollisionMatrix& matrix) {
    if (a.body && a.body == b.body) {
        return false;
    }
    int layerA = a.gameObject->Layer();
    int layerB = b.gameObject->Layer();
    return (matrix.CollidesWith(layerA) & (1u << layerB)) != 0;
}

Vec3 VelocityOf(const ColliderRecord& record) {
    return record.body ? record.engine->VelocityBeforeStep(*record.body) : Vec3{};
}

Rigidbody* BodyOf(const ColliderRecord& record) {
    return record.body ? record.body->component : nullptr;
}

bool Earlier(const ContactEvent& x, const ContactEvent& y) {
    return x.firstId != y.firstId ? x.firstId < y.firstId : x.secondId < y.secondId;
}

}  // namespace

ContactEvent ContactTracker::MakeEvent(bool enter, const ColliderRecord& a, const ColliderRecord& b) const {
    ContactEvent event;
    event.enter = enter;
    event.trigger = a.trigger || b.trigger;
    event.firstId = a.component->InstanceId();
    event.secondId = b.component->InstanceId();
    event.first = a.component;
    event.second = b.component;
    if (!event.trigger) {
        event.forFirst.collider = b.component;
        event.forFirst.rigidbody = BodyOf(b);
        event.forFirst.relativeVelocity = VelocityOf(b) - VelocityOf(a);
        event.forSecond.collider = a.component;
        event.forSecond.rigidbody = BodyOf(a);
        event.forSecond.relativeVelocity = VelocityOf(a) - VelocityOf(b);
    }
    return event;
}

void ContactTracker::AddContacts(ContactEvent& event, const ColliderRecord& a, const ColliderRecord& b,
                                 const btPersistentManifold& manifold, const PhysicsEngine& engine) const {
    if (event.trigger) {
        return;
    }
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() > kContactOffset) {
            continue;
        }
        const ColliderRecord* at0 = engine.ColliderAt(*manifold.getBody0(), point.m_index0);
        const ColliderRecord* at1 = engine.ColliderAt(*manifold.getBody1(), point.m_index1);
        bool aIsBody0 = at0 == &a && at1 == &b;
        if (!aIsBody0 && !(at0 == &b && at1 == &a)) {
            continue;
        }
        Vec3 middle = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        // The normal on body 1 points towards body 0.
        Vec3 towardsA = FromBt(point.m_normalWorldOnB) * (aIsBody0 ? 1.0f : -1.0f);
        event.forFirst.contacts.push_back({middle, towardsA, point.getDistance(), a.component, b.component});
        event.forSecond.contacts.push_back(
            {middle, -towardsA, point.getDistance(), b.component, a.component});
    }
}

namespace {

// Which of a pair's two lists belongs to a collider.
template <typename P>
int SideOf(const P& pair, const ColliderRecord* record) {
    return pair.a == record ? 0 : 1;
}

}  // namespace

std::int32_t ContactTracker::Find(const ColliderRecord* first, const ColliderRecord* second) const {
    const ColliderRecord* walker = first->pairCount <= second->pairCount ? first : second;
    const ColliderRecord* other = walker == first ? second : first;
    for (std::int32_t slot = walker->firstPair; slot >= 0;) {
        const Pair& pair = _pairs[static_cast<std::size_t>(slot)];
        if (pair.a == other || pair.b == other) {
            return slot;
        }
        slot = pair.next[SideOf(pair, walker)];
    }
    return -1;
}

void ContactTracker::Link(std::size_t index) {
    auto slot = static_cast<std::int32_t>(index);
    for (int side = 0; side < 2; ++side) {
        Pair& pair = _pairs[index];
        ColliderRecord* record = side == 0 ? pair.a : pair.b;
        pair.next[side] = record->firstPair;
        pair.previous[side] = -1;
        if (record->firstPair >= 0) {
            Pair& head = _pairs[static_cast<std::size_t>(record->firstPair)];
            head.previous[SideOf(head, record)] = slot;
        }
        record->firstPair = slot;
        ++record->pairCount;
    }
}

void ContactTracker::Unlink(std::size_t index) {
    for (int side = 0; side < 2; ++side) {
        const Pair& pair = _pairs[index];
        ColliderRecord* record = side == 0 ? pair.a : pair.b;
        std::int32_t previous = pair.previous[side];
        std::int32_t next = pair.next[side];
        if (previous >= 0) {
            Pair& before = _pairs[static_cast<std::size_t>(previous)];
            before.next[SideOf(before, record)] = next;
        } else {
            record->firstPair = next;
        }
        if (next >= 0) {
            Pair& after = _pairs[static_cast<std::size_t>(next)];
            after.previous[SideOf(after, record)] = previous;
        }
        --record->pairCount;
    }
}

void ContactTracker::RemovePair(std::size_t index) {
    Unlink(index);
    // A pair's last manifold is alive (the tracker hears when one goes), and its note of the
    // pair's slot follows the pair.
    if (const btPersistentManifold* own = _marks[index].lastManifold;
        own && own->m_companionIdA == static_cast<int>(index) + 1) {
        const_cast<btPersistentManifold*>(own)->m_companionIdA = 0;
    }
    std::size_t last = _pairs.size() - 1;
    if (index != last) {
        // The last pair moves into the hole; its neighbours and its manifold learn its new slot.
        _pairs[index] = _pairs[last];
        _marks[index] = _marks[last];
        auto slot = static_cast<std::int32_t>(index);
        if (const btPersistentManifold* moved = _marks[index].lastManifold;
            moved && moved->m_companionIdA == static_cast<int>(last) + 1) {
            const_cast<btPersistentManifold*>(moved)->m_companionIdA = slot + 1;
        }
        for (int side = 0; side < 2; ++side) {
            const Pair& moved = _pairs[index];
            ColliderRecord* record = side == 0 ? moved.a : moved.b;
            if (moved.previous[side] >= 0) {
                Pair& before = _pairs[static_cast<std::size_t>(moved.previous[side])];
                before.next[SideOf(before, record)] = slot;
            } else {
                record->firstPair = slot;
            }
            if (moved.next[side] >= 0) {
                Pair& after = _pairs[static_cast<std::size_t>(moved.next[side])];
                after.previous[SideOf(after, record)] = slot;
            }
        }
    }
    _pairs.pop_back();
    _marks.pop_back();
}

bool ContactTracker::AnyPointTouches(const btPersistentManifold& manifold) {
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        if (manifold.getContactPoint(p).getDistance() <= kContactOffset) {
            return true;
        }
    }
    return false;
}

std::int32_t ContactTracker::Touch(ColliderRecord* first, ColliderRecord* second,
                                   const btPersistentManifold& manifold, bool keep,
                                   const PhysicsEngine& engine) {
    if (std::int32_t slot = Find(first, second); slot >= 0) {
        Pair& pair = _pairs[static_cast<std::size_t>(slot)];
        Mark& mark = _marks[static_cast<std::size_t>(slot)];
        if (mark.seen != _update) {
            mark.seen = _update;
        } else if (pair.born == _update && mark.lastManifold != &manifold) {
            // A pair that began this step through several manifolds gathers the points of each.
            ContactEvent& event = _enters[static_cast<std::size_t>(pair.enterEvent)];
            bool aIsFirst = event.first.Get() == pair.a->component;
            AddContacts(event, aIsFirst ? *pair.a : *pair.b, aIsFirst ? *pair.b : *pair.a, manifold, engine);
        }
        if (keep) {
            mark.lastManifold = &manifold;
        }
        return slot;
    }
    // The event names the colliders in the order of their instance ids.
    if (second->component->InstanceId() < first->component->InstanceId()) {
        std::swap(first, second);
    }
    _pairs.push_back({first, second, {-1, -1}, {-1, -1}, _update, static_cast<int>(_enters.size())});
    _marks.push_back({&manifold, _update, _update});
    Link(_pairs.size() - 1);
    _enters.push_back(MakeEvent(true, *first, *second));
    AddContacts(_enters.back(), *first, *second, manifold, engine);
    return static_cast<std::int32_t>(_pairs.size() - 1);
}

void ContactTracker::CheckPairsOf(const btPersistentManifold& manifold, const PhysicsEngine& engine) {
    // Every pair of the manifold has a collider of its first object.
    _colliders.clear();
    engine.CollidersOf(*manifold.getBody0(), _colliders);
    for (const ColliderRecord* collider : _colliders) {
        for (std::int32_t slot = collider->firstPair; slot >= 0;) {
            const Pair& pair = _pairs[static_cast<std::size_t>(slot)];
            Mark& mark = _marks[static_cast<std::size_t>(slot)];
            if (mark.lastManifold == &manifold) {
                mark.checked = _update;
            }
            slot = pair.next[SideOf(pair, collider)];
        }
    }
}

void ContactTracker::Read(btPersistentManifold& manifold, bool predictive, const PhysicsEngine& engine) {
    // The quick path: a manifold of one pair the tracker knows.
    std::int32_t known = manifold.m_companionIdA - 1;
    if (known >= 0 && static_cast<std::size_t>(known) < _marks.size()) {
        Mark& mark = _marks[static_cast<std::size_t>(known)];
        if (mark.lastManifold == &manifold) {
            mark.checked = _update;
            if (AnyPointTouches(manifold)) {
                mark.seen = _update;
            }
            return;
        }
    }
    if (manifold.m_companionIdA == kSeveralPairs) {
        CheckPairsOf(manifold, engine);
    }
    int count = manifold.getNumContacts();
    if (count == 0) {
        return;
    }
    const btCollisionObject& object0 = *manifold.getBody0();
    const btCollisionObject& object1 = *manifold.getBody1();
    bool keep = !predictive;
    if (!HasSeveralParts(object0) && !HasSeveralParts(object1)) {
        // Child 0 is the one collider of a single-child compound; other objects ignore it.
        ColliderRecord* a = engine.ColliderAt(object0, 0);
        ColliderRecord* b = engine.ColliderAt(object1, 0);
        if (a && b && AnyPointTouches(manifold)) {
            // Between two single colliders a manifold stands for one pair while it lives.
            std::int32_t slot = Touch(a, b, manifold, keep, engine);
            if (_marks[static_cast<std::size_t>(slot)].lastManifold == &manifold) {
                manifold.m_companionIdA = slot + 1;
            }
        }
        return;
    }
    const CollisionMatrix& matrix = engine.Matrix();
    for (int p = 0; p < count; ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() > kContactOffset) {
            continue;
        }
        ColliderRecord* a = engine.ColliderAt(object0, point.m_index0);
        ColliderRecord* b = engine.ColliderAt(object1, point.m_index1);
        if (a && b && MayTouch(*a, *b, matrix)) {
            std::int32_t slot = Touch(a, b, manifold, keep, engine);
            if (_marks[static_cast<std::size_t>(slot)].lastManifold == &manifold) {
                manifold.m_companionIdA = kSeveralPairs;
            }
        }
    }
}

void ContactTracker::ManifoldLost(btPersistentManifold& manifold) {
    int companion = manifold.m_companionIdA;
    if (companion > 0) {
        auto slot = static_cast<std::size_t>(companion - 1);
        if (slot < _marks.size() && _marks[slot].lastManifold == &manifold) {
            _marks[slot].lastManifold = nullptr;
        }
    } else if (companion == kSeveralPairs) {
        // Objects of several colliders are few; their manifolds go rarely enough to look at all.
        for (Mark& mark : _marks) {
            if (mark.lastManifold == &manifold) {
                mark.lastManifold = nullptr;
            }
        }
    }
    // An emptied manifold may come to stand for another pair, and a released one is handed out
    // again.
    manifold.m_companionIdA = 0;
}

void ContactTracker::Update(const std::vector<ContactDispatcher::Processed>& processed,
                            const btAlignedObjectArray<btPersistentManifold*>& predictive,
                            const PhysicsEngine& engine, std::vector<ContactEvent>& events) {
    ++_update;
    _enters.clear();
    _exits.clear();
    for (const ContactDispatcher::Processed& pair : processed) {
        _manifolds.resize(0);
        ContactDispatcher::ManifoldsOf(pair, _manifolds);
        for (int i = 0; i < _manifolds.size(); ++i) {
            Read(*_manifolds[i], false, engine);
        }
    }
    for (int i = 0; i < predictive.size(); ++i) {
        Read(*predictive[i], true, engine);
    }
    // A pair ends when its manifold was read without a touching point, or went away, and no other
    // manifold showed it touching.
    for (std::size_t i = 0, count = _pairs.size(); i < count;) {
        const Mark& mark = _marks[i];
        if (mark.seen != _update && (mark.checked == _update || !mark.lastManifold)) {
            _exits.push_back(MakeEvent(false, *_pairs[i].a, *_pairs[i].b));
            RemovePair(i);
            --count;
        } else {
            ++i;
        }
    }
    std::sort(_exits.begin(), _exits.end(), Earlier);
    std::sort(_enters.begin(), _enters.end(), Earlier);
    for (ContactEvent& exit : _exits) {
        events.push_back(std::move(exit));
    }
    for (ContactEvent& enter : _enters) {
        events.push_back(std::move(enter));
    }
}

void ContactTracker::Forget(const ColliderRecord& record) {
    for (std::size_t i = 0; i < _pairs.size();) {
        if (_pairs[i].a == &record || _pairs[i].b == &record) {
            RemovePair(i);
        } else {
            ++i;
        }
    }
}

}  // namespace isles::detail
