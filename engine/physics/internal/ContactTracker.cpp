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
    std::size_t last = _pairs.size() - 1;
    if (index != last) {
        // The last pair moves into the hole; its neighbours learn its new slot.
        _pairs[index] = _pairs[last];
        _marks[index] = _marks[last];
        auto slot = static_cast<std::int32_t>(index);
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

bool ContactTracker::StillTouching(const btPersistentManifold& manifold, Mark* marks, std::size_t pairCount) {
    // Bullet zeroes this field in every new manifold and leaves it alone; the tracker keeps the
    // slot of the manifold's pair in it, plus one. A pair that moved to another slot is simply
    // looked up again.
    std::int32_t slot = manifold.m_companionIdA - 1;
    if (slot < 0 || static_cast<std::size_t>(slot) >= pairCount) {
        return false;
    }
    Mark& mark = marks[static_cast<std::size_t>(slot)];
    if (mark.lastManifold != &manifold || !AnyPointTouches(manifold)) {
        return false;
    }
    mark.seen = _update;
    return true;
}

std::int32_t ContactTracker::Touch(ColliderRecord* first, ColliderRecord* second,
                                   const btPersistentManifold& manifold, const PhysicsEngine& engine) {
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
        mark.lastManifold = &manifold;
        return slot;
    }
    // The event names the colliders in the order of their instance ids.
    if (second->component->InstanceId() < first->component->InstanceId()) {
        std::swap(first, second);
    }
    _pairs.push_back({first, second, {-1, -1}, {-1, -1}, _update, static_cast<int>(_enters.size())});
    _marks.push_back({&manifold, _update});
    Link(_pairs.size() - 1);
    _enters.push_back(MakeEvent(true, *first, *second));
    AddContacts(_enters.back(), *first, *second, manifold, engine);
    return static_cast<std::int32_t>(_pairs.size() - 1);
}

void ContactTracker::Update(btDispatcher& dispatcher, const PhysicsEngine& engine,
                            std::vector<ContactEvent>& events) {
    ++_update;
    _enters.clear();
    _exits.clear();
    const CollisionMatrix& matrix = engine.Matrix();
    int manifolds = dispatcher.getNumManifolds();
    btPersistentManifold** all = dispatcher.getInternalManifoldPointer();
    // Most manifolds belong to pairs that go on touching: the loop mostly waits on memory, so it
    // keeps the pairs' marks at hand (Touch may move them) and asks for manifolds ahead of time.
    Mark* marks = _marks.data();
    std::size_t pairCount = _marks.size();
    constexpr int kAhead = 4;
    for (int i = 0; i < manifolds; ++i) {
        if (i + kAhead < manifolds) {
            __builtin_prefetch(&all[i + kAhead]->m_companionIdA);
            __builtin_prefetch(&all[i + kAhead]->getContactPoint(0));
        }
        btPersistentManifold& manifold = *all[i];
        int count = manifold.getNumContacts();
        if (count == 0) {
            continue;
        }
        if (StillTouching(manifold, marks, pairCount)) {
            continue;
        }
        const btCollisionObject& object0 = *manifold.getBody0();
        const btCollisionObject& object1 = *manifold.getBody1();
        if (!HasSeveralParts(object0) && !HasSeveralParts(object1)) {
            // Child 0 is the one collider of a single-child compound; other objects ignore it.
            ColliderRecord* a = engine.ColliderAt(object0, 0);
            ColliderRecord* b = engine.ColliderAt(object1, 0);
            if (!a || !b) {
                continue;
            }
            if (AnyPointTouches(manifold)) {
                // Between two single colliders a manifold stands for one pair while it lives; it
                // remembers that pair for the next steps.
                manifold.m_companionIdA = Touch(a, b, manifold, engine) + 1;
                marks = _marks.data();
                pairCount = _marks.size();
            }
            continue;
        }
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > kContactOffset) {
                continue;
            }
            ColliderRecord* a = engine.ColliderAt(object0, point.m_index0);
            ColliderRecord* b = engine.ColliderAt(object1, point.m_index1);
            if (a && b && MayTouch(*a, *b, matrix)) {
                Touch(a, b, manifold, engine);
                marks = _marks.data();
                pairCount = _marks.size();
            }
        }
    }
    for (std::size_t i = 0, count = _pairs.size(); i < count;) {
        if (_marks[i].seen != _update) {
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
