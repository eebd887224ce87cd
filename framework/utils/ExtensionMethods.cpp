#include "framework/utils/ExtensionMethods.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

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

void AddX(Transform& transform, float v) {
    transform.SetPosition(transform.Position() + Vec3(v, 0, 0));
}
void AddY(Transform& transform, float v) {
    transform.SetPosition(transform.Position() + Vec3(0, v, 0));
}
void AddZ(Transform& transform, float v) {
    transform.SetPosition(transform.Position() + Vec3(0, 0, v));
}

void SetPositionX(Transform& transform, float v) {
    Vec3 p = transform.Position();
    transform.SetPosition({v, p.y, p.z});
}
void SetPositionY(Transform& transform, float v) {
    Vec3 p = transform.Position();
    transform.SetPosition({p.x, v, p.z});
}
void SetPositionZ(Transform& transform, float v) {
    Vec3 p = transform.Position();
    transform.SetPosition({p.x, p.y, v});
}

void SetScaleX(Transform& trans, float value) {
    Vec3 s = trans.LocalScale();
    trans.SetLocalScale({value, s.y, s.z});
}
void SetScaleY(Transform& trans, float value) {
    Vec3 s = trans.LocalScale();
    trans.SetLocalScale({s.x, value, s.z});
}
void SetScaleZ(Transform& trans, float value) {
    Vec3 s = trans.LocalScale();
    trans.SetLocalScale({s.x, s.y, value});
}

void SetLocalPositionX(Transform& trans, float value) {
    Vec3 p = trans.LocalPosition();
    trans.SetLocalPosition({value, p.y, p.z});
}
void SetLocalPositionY(Transform& trans, float value) {
    Vec3 p = trans.LocalPosition();
    trans.SetLocalPosition({p.x, value, p.z});
}
void SetLocalPositionZ(Transform& trans, float value) {
    Vec3 p = trans.LocalPosition();
    trans.SetLocalPosition({p.x, p.y, value});
}

void SetEulerAnglesX(Transform& trans, float value) {
    Vec3 e = trans.EulerAngles();
    trans.SetEulerAngles({value, e.y, e.z});
}
void SetEulerAnglesY(Transform& trans, float value) {
    Vec3 e = trans.EulerAngles();
    trans.SetEulerAngles({e.x, value, e.z});
}
void SetEulerAnglesZ(Transform& trans, float value) {
    Vec3 e = trans.EulerAngles();
    trans.SetEulerAngles({e.x, e.y, value});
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
