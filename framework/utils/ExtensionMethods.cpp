#include "framework/utils/ExtensionMethods.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/utils/VectorExtensionMethods.h"

namespace isles::ExtensionMethods {

float GetDistanceTo(const Transform& transform, const Transform& toTransform) {
    return Vec3::Distance(transform.Position(), toTransform.Position());
}

Vec3 GetDirectionTo(const Transform& transform, Vec3 target) {
    // Divided by the length on purpose rather than normalised: coinciding points give
    // not-a-number components instead of a zero vector that would look like a direction.
    Vec3 offset = target - transform.Position();
    return offset / offset.Length();
}

Vec3 GetDirectionTo(const Transform& transform, const Transform& toTransform) {
    return GetDirectionTo(transform, toTransform.Position());
}

void AddChildren(Transform& transform, const std::vector<GameObject*>& objects) {
    for (GameObject* object : objects) {
        object->GetTransform()->SetParent(&transform, true);
    }
}

void AddChildren(Transform& transform, const std::vector<Component*>& components) {
    for (Component* component : components) {
        component->GetTransform()->SetParent(&transform, true);
    }
}

void ResetChildPositions(Transform& transform, bool recursive) {
    for (Transform* child : transform.Children()) {
        child->SetPosition(Vec3::Zero());
        if (recursive) {
            ResetChildPositions(*child, true);
        }
    }
}

void SetChildLayers(Transform& transform, int layer, bool recursive) {
    for (Transform* child : transform.Children()) {
        child->GetGameObject()->SetLayer(layer);
        if (recursive) {
            SetChildLayers(*child, layer, true);
        }
    }
}

// Each replaces or shifts one component through the vector helpers, so the rules live in one place.
void AddX(Transform& transform, float v) {
    transform.SetPosition(VectorExtensionMethods::AddX(transform.Position(), v));
}
void AddY(Transform& transform, float v) {
    transform.SetPosition(VectorExtensionMethods::AddY(transform.Position(), v));
}
void AddZ(Transform& transform, float v) {
    transform.SetPosition(VectorExtensionMethods::AddZ(transform.Position(), v));
}

void SetPositionX(Transform& transform, float v) {
    transform.SetPosition(VectorExtensionMethods::SetX(transform.Position(), v));
}
void SetPositionY(Transform& transform, float v) {
    transform.SetPosition(VectorExtensionMethods::SetY(transform.Position(), v));
}
void SetPositionZ(Transform& transform, float v) {
    transform.SetPosition(VectorExtensionMethods::SetZ(transform.Position(), v));
}

void SetScaleX(Transform& trans, float value) {
    trans.SetLocalScale(VectorExtensionMethods::SetX(trans.LocalScale(), value));
}
void SetScaleY(Transform& trans, float value) {
    trans.SetLocalScale(VectorExtensionMethods::SetY(trans.LocalScale(), value));
}
void SetScaleZ(Transform& trans, float value) {
    trans.SetLocalScale(VectorExtensionMethods::SetZ(trans.LocalScale(), value));
}

void SetLocalPositionX(Transform& trans, float value) {
    trans.SetLocalPosition(VectorExtensionMethods::SetX(trans.LocalPosition(), value));
}
void SetLocalPositionY(Transform& trans, float value) {
    trans.SetLocalPosition(VectorExtensionMethods::SetY(trans.LocalPosition(), value));
}
void SetLocalPositionZ(Transform& trans, float value) {
    trans.SetLocalPosition(VectorExtensionMethods::SetZ(trans.LocalPosition(), value));
}

void SetEulerAnglesX(Transform& trans, float value) {
    trans.SetEulerAngles(VectorExtensionMethods::SetX(trans.EulerAngles(), value));
}
void SetEulerAnglesY(Transform& trans, float value) {
    trans.SetEulerAngles(VectorExtensionMethods::SetY(trans.EulerAngles(), value));
}
void SetEulerAnglesZ(Transform& trans, float value) {
    trans.SetEulerAngles(VectorExtensionMethods::SetZ(trans.EulerAngles(), value));
}

Transform& ResetPos(Transform& transform) {
    transform.SetPosition(Vec3::Zero());
    return transform;
}

Transform& ResetRot(Transform& transform) {
    transform.SetRotation(Quat::Identity());
    return transform;
}

Transform& ResetScale(Transform& transform) {
    transform.SetLocalScale(Vec3::One());
    return transform;
}

Transform& Reset(Transform& transform) {
    return ResetScale(ResetRot(ResetPos(transform)));
}

Transform& ResetPosRot(Transform& transform) {
    return ResetRot(ResetPos(transform));
}

}  // namespace isles::ExtensionMethods
