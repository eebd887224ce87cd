#include "game/autoplay/IslandMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transcendental.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/utils/ColliderExtensionMethods.h"
#include "game/player/ITeleport.h"
#include "game/player/PlayerController.h"
#include "game/resources/IEnemy.h"
#include "game/resources/StackableObject.h"
#include "game/travel/CannonTrigger.h"

namespace isles {

namespace {

// Half the character's width and some room to spare: obstacle circles hold it, so that walking
// along a circle's edge just clears the obstacle.
constexpr float kClearance = 0.7f;
// How far ahead a heading is checked against the island's edge.
constexpr float kEdgeLookAhead = 1.0f;

// Things that move by themselves are no obstacles to plan around: the character, the enemies
// (they are fought, not avoided) and the pieces.
bool Moves(const GameObject& object) {
    if (object.GetComponentInParent<PlayerController>() || object.GetComponentInParent<StackableObject>()) {
        return true;
    }
    return object.GetComponent<IEnemy>() != nullptr;
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Vec2 Rotated(Vec2 v, float radians) {
    float c = Cos(radians);
    float s = Sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

bool Island::Contains(Vec2 p, float margin) const {
    return p.x >= min.x + margin && p.x <= max.x - margin && p.y >= min.y + margin && p.y <= max.y - margin;
}

Vec2 Island::Clamp(Vec2 p, float margin) const {
    Vec2 low = min + Vec2{margin, margin};
    Vec2 high = max - Vec2{margin, margin};
    // An island narrower than twice the margin keeps to its middle line.
    Vec2 centre = Centre();
    return {low.x <= high.x ? std::clamp(p.x, low.x, high.x) : centre.x,
            low.y <= high.y ? std::clamp(p.y, low.y, high.y) : centre.y};
}

void IslandMap::Read(const Scene& scene) {
    _islands.clear();
    _obstacles.clear();
    std::vector<const GameObject*> grounds;
    std::vector<Collider*> colliders = scene.FindObjectsOfType<Collider>();
    for (const Collider* collider : colliders) {
        const GameObject* object = collider->GetGameObject();
        if (!collider->Enabled() || !collider->IsTrigger() ||
            object->Layer() != PlayerController::kIslandLayer) {
            continue;
        }
        std::optional<Bounds> bounds = ColliderExtensionMethods::WorldBounds(*collider);
        if (!bounds) {
            continue;
        }
        Transform* parent = object->GetTransform()->Parent();
        const GameObject* island = parent ? parent->GetGameObject() : object;
        grounds.push_back(island);
        _islands.push_back({island->Name(), island, Flat(bounds->Min()), Flat(bounds->Max())});
    }
    for (const Collider* collider : colliders) {
        const GameObject* object = collider->GetGameObject();
        if (!collider->Enabled() || std::find(grounds.begin(), grounds.end(), object) != grounds.end() ||
            Moves(*object)) {
            continue;
        }
        // Of the volumes only portals and cannon entries are kept out of: walking into either takes
        // the character away.
        if (collider->IsTrigger() && !object->GetComponent<ITeleport>() &&
            !object->GetComponent<CannonTrigger>()) {
            continue;
        }
        std::optional<Bounds> bounds = ColliderExtensionMethods::WorldBounds(*collider);
        // Below the ground (death zones) or up in the air is nothing to walk around.
        if (!bounds || bounds->Max().y < 0.05f || bounds->Min().y > 2.0f) {
            continue;
        }
        float radius = std::max(bounds->extents.x, bounds->extents.z) + kClearance;
        _obstacles.push_back({Flat(bounds->center), radius, object});
    }
}

const Island* IslandMap::IslandAt(Vec2 p, float margin) const {
    for (const Island& island : _islands) {
        if (island.Contains(p, margin)) {
            return &island;
        }
    }
    return nullptr;
}

const Island* IslandMap::IslandOf(const Transform& transform) const {
    for (const Island& island : _islands) {
        if (island.object == transform.GetGameObject()) {
            return &island;
        }
    }
    return IslandAt(Flat(transform.Position()));
}

const Obstacle* IslandMap::ObstacleOf(const GameObject& object) const {
    for (const Obstacle& obstacle : _obstacles) {
        if (obstacle.object == &object) {
            return &obstacle;
        }
    }
    return nullptr;
}

bool IslandMap::Blocked(Vec2 p) const {
    return std::any_of(_obstacles.begin(), _obstacles.end(), [&](const Obstacle& obstacle) {
        return Vec2::Distance(p, obstacle.centre) < obstacle.radius;
    });
}

float IslandMap::RadiusOf(const GameObject& object) {
    float radius = 0.0f;
    Vec2 at = Flat(object.GetTransform()->Position());
    for (const Collider* collider : object.GetComponents<Collider>()) {
        std::optional<Bounds> bounds =
            collider->IsTrigger() ? std::nullopt : ColliderExtensionMethods::WorldBounds(*collider);
        if (bounds) {
            Vec2 off = Flat(bounds->center) - at;
            radius = std::max(radius, off.Length() + std::max(bounds->extents.x, bounds->extents.z));
        }
    }
    return radius;
}

Vec2 IslandMap::Heading(Vec2 from, Vec2 to, const GameObject* goal, const Island* island) const {
    Vec2 way = to - from;
    float length = way.Length();
    if (length < 1e-4f) {
        return {};
    }
    Vec2 straight = way / length;
    auto ownGoal = [&](const Obstacle& obstacle) {
        return goal && obstacle.object &&
               (obstacle.object == goal || obstacle.object->GetTransform()->IsChildOf(*goal->GetTransform()));
    };
    const Obstacle* first = nullptr;
    float firstAlong = 0.0f;
    for (const Obstacle& obstacle : _obstacles) {
        // A circle that holds the goal cannot be rounded; one that holds the character (it came
        // close to strike, or two circles overlap) is left straight on: the circles are wider than
        // the things themselves, and being stuck on one is noticed while walking.
        Vec2 toCentre = obstacle.centre - from;
        if (ownGoal(obstacle) || Vec2::Distance(obstacle.centre, to) < obstacle.radius ||
            toCentre.Length() < obstacle.radius) {
            continue;
        }
        float along = Vec2::Dot(toCentre, straight);
        if (along <= 0.0f || along >= length) {
            continue;
        }
        float off = std::abs(Cross(straight, toCentre));
        if (off < obstacle.radius && (!first || along < firstAlong)) {
            first = &obstacle;
            firstAlong = along;
        }
    }
    if (!first) {
        return straight;
    }
    Vec2 toCentre = first->centre - from;
    float distance = toCentre.Length();
    Vec2 base = toCentre / distance;
    float tangent = Asin(std::min(1.0f, first->radius / distance)) * 1.1f;
    tangent = std::min(tangent, std::numbers::pi_v<float> * 0.5f);
    // Round the side the goal lies on, unless that leads off the island; then the other side.
    float side = Cross(base, straight) >= 0.0f ? 1.0f : -1.0f;
    Vec2 heading = Rotated(base, side * tangent);
    if (island && !island->Contains(from + heading * kEdgeLookAhead, 0.4f)) {
        heading = Rotated(base, -side * tangent);
    }
    return heading;
}

}  // namespace isles
