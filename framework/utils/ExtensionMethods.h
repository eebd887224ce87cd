#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace isles {

class Component;
class GameObject;
class Transform;

// Helpers on transforms: distances, directions, parenting, layers and single-component edits of
// position, scale and rotation.
namespace ExtensionMethods {

// Distance between the two world positions.
float GetDistanceTo(const Transform& transform, const Transform& toTransform);
// (target - position) / its length; not-a-number components when the points coincide.
Vec3 GetDirectionTo(const Transform& transform, Vec3 target);
Vec3 GetDirectionTo(const Transform& transform, const Transform& toTransform);

// Makes each object (or each component's object) a child of transform, keeping its world placement.
void AddChildren(Transform& transform, const std::vector<GameObject*>& objects);
void AddChildren(Transform& transform, const std::vector<Component*>& components);
// Sets the world position of every direct child to zero; with recursive, descends into each
// child right after moving it.
void ResetChildPositions(Transform& transform, bool recursive);
// Sets the layer (0-31) on the object of every direct child (not on transform's own object);
// with recursive, on every descendant, depth-first.
void SetChildLayers(Transform& transform, int layer, bool recursive);

// Adds v to one component of the world position.
void AddX(Transform& transform, float v);
void AddY(Transform& transform, float v);
void AddZ(Transform& transform, float v);
// Replace one component of the world position.
void SetPositionX(Transform& transform, float v);
void SetPositionY(Transform& transform, float v);
void SetPositionZ(Transform& transform, float v);
// Replace one component of the local scale.
void SetScaleX(Transform& trans, float value);
void SetScaleY(Transform& trans, float value);
void SetScaleZ(Transform& trans, float value);
// Replace one component of the local position.
void SetLocalPositionX(Transform& trans, float value);
void SetLocalPositionY(Transform& trans, float value);
void SetLocalPositionZ(Transform& trans, float value);
// Replace one component of the world Euler angles.
void SetEulerAnglesX(Transform& trans, float value);
void SetEulerAnglesY(Transform& trans, float value);
void SetEulerAnglesZ(Transform& trans, float value);

// World position := zero; returns the transform for chaining.
Transform& ResetPos(Transform& transform);
// World rotation := identity.
Transform& ResetRot(Transform& transform);
// Local scale := (1, 1, 1).
Transform& ResetScale(Transform& transform);
// ResetPos, then ResetRot, then ResetScale.
Transform& Reset(Transform& transform);
// ResetPos, then ResetRot.
Transform& ResetPosRot(Transform& transform);

}  // namespace ExtensionMethods

}  // namespace isles
