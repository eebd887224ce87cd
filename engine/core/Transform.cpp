#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace isles {

namespace {

Vec3 SafeDivide(Vec3 a, Vec3 b) {
    auto divide = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}

}  // namespace

Transform::~Transform() {
    if (_follower) {
        _follower->Unfollow(*this);
    }
}

Vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 position) {
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    Changed();
}

Quat Transform::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quat rotation) {
    rotation = rotation.Normalized();
    _localRotation = _parent ? (_parent->Rotation().Inverse() * rotation).Normalized() : rotation;
    Changed();
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::LossyScale() const {
    return _parent ? Vec3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::SetForward(Vec3 direction) {
    if (direction.SqrLength() > 0.0f) {
        SetRotation(Quat::LookRotation(direction));
    }
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 inParent = _localPosition + _localRotation * Vec3::Scale(_localScale, local);
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    return SafeDivide(_localRotation.Inverse() * (inParent - _localPosition), _localScale);
}

Vec3 Transform::TransformVector(Vec3 local) const {
    Vec3 inParent = _localRotation * Vec3::Scale(_localScale, local);
    return _parent ? _parent->TransformVector(inParent) : inParent;
}

Vec3 Transform::InverseTransformVector(Vec3 world) const {
    Vec3 inParent = _parent ? _parent->InverseTransformVector(world) : world;
    return SafeDivide(_localRotation.Inverse() * inParent, _localScale);
}

void Transform::Translate(Vec3 offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat delta = Quat::Euler(eulerDegrees);
    if (space == Space::Self) {
        _localRotation = (_localRotation * delta).Normalized();
        Changed();
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        _localRotation = (_localRotation * Quat::AngleAxis(degrees, axis)).Normalized();
        Changed();
    } else {
        SetRotation(Quat::AngleAxis(degrees, axis) * Rotation());
    }
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 direction = worldPoint - Position();
    if (direction.SqrLength() > 0.0f) {
        SetRotation(Quat::LookRotation(direction, worldUp));
    }
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) {
        t = t->_parent;
    }
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent) {
        return;
    }
    Scene& scene = *GetGameObject()->GetScene();
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("'{}' cannot become a child of its own descendant '{}'.", GetGameObject()->Name(),
                   parent->GetGameObject()->Name());
        return;
    }
    if (parent && parent->GetGameObject()->GetScene() != &scene) {
        Log::Error("'{}' cannot be parented to '{}' of another scene.", GetGameObject()->Name(),
                   parent->GetGameObject()->Name());
        return;
    }
    bool wasActive = GetGameObject()->ActiveInHierarchy();
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = LossyScale();
    if (_parent) {
        std::erase(_parent->_children, this);
    } else {
        scene.RemoveRoot(this);
    }
    _parent = parent;
    Changed();
    if (parent) {
        parent->_children.push_back(this);
    } else {
        scene._roots.push_back(this);
    }
    if (keepWorld) {
        SetPositionAndRotation(position, rotation);
        _localScale = parent ? SafeDivide(scale, parent->LossyScale()) : scale;
    }
    if (wasActive != GetGameObject()->ActiveInHierarchy()) {
        Lifecycle::SyncHierarchy(*GetGameObject());
    }
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->GetGameObject()->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings =
        _parent ? _parent->_children : GetGameObject()->GetScene()->_roots;
    auto found = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(found - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    Scene& scene = *GetGameObject()->GetScene();
    std::vector<Transform*>& siblings = _parent ? _parent->_children : scene._roots;
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(1u << 30));
}

}  // namespace isles
