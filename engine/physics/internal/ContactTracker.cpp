#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsEngine.h"

namespace isles::detail {

namespace {

// True when the object's contact points name their collider by child index.
bool IsCompound(const btCollisionObject& object) {
    return object.getUserIndex() == kBodyTag &&
           static_cast<const BodyRecord*>(object.getUserPointer())->compound;
}

bool MayTouch(const ColliderRecord& a, const ColliderRecord& b, const CollisionMatrix& matrix) {
    if (a.body && a.body == b.body) {
        return false;
    }
    int layerA = a.component->GetGameObject()->Layer();
    int layerB = b.component->GetGameObject()->Layer();
    return (matrix.CollidesWith(layerA) & (1u << layerB)) != 0;
}

Vec3 VelocityOf(const ColliderRecord& record) {
    return record.body ? record.body->velocityBeforeStep : Vec3{};
}

Rigidbody* BodyOf(const ColliderRecord& record) {
    return record.body ? record.body->component : nullptr;
}

}  // namespace

void ContactTracker::AddTouch(ColliderRecord* first, ColliderRecord* second, int order,
                              const btPersistentManifold* manifold) {
    std::uint64_t idA = first->component->InstanceId();
    std::uint64_t idB = second->component->InstanceId();
    if (idA > idB) {
        std::swap(first, second);
        std::swap(idA, idB);
    }
    _touches.push_back({idA, idB, order, first, second, manifold});
}

void ContactTracker::Gather(btDispatcher& dispatcher, const PhysicsEngine& engine) {
    _touches.clear();
    const CollisionMatrix& matrix = engine.Matrix();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        int count = manifold->getNumContacts();
        if (count == 0) {
            continue;
        }
        const btCollisionObject& object0 = *manifold->getBody0();
        const btCollisionObject& object1 = *manifold->getBody1();
        if (!IsCompound(object0) && !IsCompound(object1)) {
            ColliderRecord* a = engine.ColliderAt(object0, -1);
            ColliderRecord* b = engine.ColliderAt(object1, -1);
            if (!a || !b || !MayTouch(*a, *b, matrix)) {
                continue;
            }
            for (int p = 0; p < count; ++p) {
                if (manifold->getContactPoint(p).getDistance() <= kContactOffset) {
                    AddTouch(a, b, i, manifold);
                    break;
                }
            }
            continue;
        }
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > kContactOffset) {
                continue;
            }
            ColliderRecord* a = engine.ColliderAt(object0, point.m_index0);
            ColliderRecord* b = engine.ColliderAt(object1, point.m_index1);
            if (a && b && MayTouch(*a, *b, matrix)) {
                AddTouch(a, b, i, manifold);
            }
        }
    }
    std::sort(_touches.begin(), _touches.end(), [](const Touch& x, const Touch& y) {
        if (x.lo != y.lo) {
            return x.lo < y.lo;
        }
        if (x.hi != y.hi) {
            return x.hi < y.hi;
        }
        return x.order < y.order;
    });
}

ContactEvent ContactTracker::MakeEvent(bool enter, ColliderRecord& a, ColliderRecord& b, const Touch* begin,
                                       const Touch* end, const PhysicsEngine& engine) const {
    ContactEvent event;
    event.enter = enter;
    event.trigger = a.trigger || b.trigger;
    event.first = a.component;
    event.second = b.component;
    if (event.trigger) {
        return event;
    }
    event.forFirst.collider = b.component;
    event.forFirst.rigidbody = BodyOf(b);
    event.forFirst.relativeVelocity = VelocityOf(b) - VelocityOf(a);
    event.forSecond.collider = a.component;
    event.forSecond.rigidbody = BodyOf(a);
    event.forSecond.relativeVelocity = VelocityOf(a) - VelocityOf(b);
    const btPersistentManifold* seen = nullptr;
    for (const Touch* touch = begin; touch != end; ++touch) {
        // A compound body adds one touch per point; each manifold is read once.
        if (touch->manifold == seen) {
            continue;
        }
        seen = touch->manifold;
        const btPersistentManifold& manifold = *touch->manifold;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > kContactOffset) {
                continue;
            }
            ColliderRecord* at0 = engine.ColliderAt(*manifold.getBody0(), point.m_index0);
            ColliderRecord* at1 = engine.ColliderAt(*manifold.getBody1(), point.m_index1);
            bool aIsBody0 = at0 == &a && at1 == &b;
            if (!aIsBody0 && !(at0 == &b && at1 == &a)) {
                continue;
            }
            Vec3 middle = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // The normal on body 1 points towards body 0.
            Vec3 towardsA = FromBt(point.m_normalWorldOnB) * (aIsBody0 ? 1.0f : -1.0f);
            event.forFirst.contacts.push_back(
                {middle, towardsA, point.getDistance(), a.component, b.component});
            event.forSecond.contacts.push_back(
                {middle, -towardsA, point.getDistance(), b.component, a.component});
        }
    }
    return event;
}

void ContactTracker::Update(btDispatcher& dispatcher, const PhysicsEngine& engine,
                            std::vector<ContactEvent>& events) {
    Gather(dispatcher, engine);
    _next.clear();
    std::vector<ContactEvent> enters;
    std::size_t old = 0;
    auto before = [](const Pair& p, std::uint64_t lo, std::uint64_t hi) {
        return p.lo < lo || (p.lo == lo && p.hi < hi);
    };
    for (std::size_t i = 0; i < _touches.size();) {
        std::size_t end = i;
        while (end < _touches.size() && _touches[end].lo == _touches[i].lo &&
               _touches[end].hi == _touches[i].hi) {
            ++end;
        }
        const Touch& touch = _touches[i];
        while (old < _pairs.size() && before(_pairs[old], touch.lo, touch.hi)) {
            events.push_back(MakeEvent(false, *_pairs[old].a, *_pairs[old].b, nullptr, nullptr, engine));
            ++old;
        }
        if (old < _pairs.size() && _pairs[old].lo == touch.lo && _pairs[old].hi == touch.hi) {
            ++old;
        } else {
            enters.push_back(MakeEvent(true, *touch.a, *touch.b, &_touches[i], &_touches[0] + end, engine));
        }
        _next.push_back({touch.lo, touch.hi, touch.a, touch.b});
        i = end;
    }
    for (; old < _pairs.size(); ++old) {
        events.push_back(MakeEvent(false, *_pairs[old].a, *_pairs[old].b, nullptr, nullptr, engine));
    }
    for (ContactEvent& enter : enters) {
        events.push_back(std::move(enter));
    }
    _pairs.swap(_next);
}

void ContactTracker::Forget(const ColliderRecord& record) {
    std::erase_if(_pairs, [&](const Pair& pair) { return pair.a == &record || pair.b == &record; });
}

}  // namespace isles::detail
