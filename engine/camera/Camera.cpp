#include "engine/camera/Camera.h"

#include <algorithm>

#include "engine/camera/CameraSystem.h"
#include "engine/core/Transcendental.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace isles {

void Camera::Describe(ClassInfo<Camera>& c) {
    c.Base<Component>().Builtin();
    c.Field("_fieldOfView", &Camera::_fieldOfView);
    c.Field("_nearClipPlane", &Camera::_nearClipPlane);
    c.Field("_farClipPlane", &Camera::_farClipPlane);
    c.Field("_orthographic", &Camera::_orthographic);
    c.Field("_orthographicSize", &Camera::_orthographicSize);
    c.Field("_clearColor", &Camera::_clearColor);
    c.Field("_main", &Camera::_main);
    c.Field("_depthTexture", &Camera::_depthTexture);
}

Mat4 Camera::ViewMatrix() const {
    return Mat4::View(GetTransform()->Position(), GetTransform()->Rotation());
}

Mat4 Camera::ProjectionMatrix() const {
    if (_orthographic) {
        float halfHeight = _orthographicSize;
        float halfWidth = halfHeight * Aspect();
        return Mat4::Orthographic(-halfWidth, halfWidth, -halfHeight, halfHeight, _nearClipPlane,
                                  _farClipPlane);
    }
    return Mat4::Perspective(_fieldOfView, Aspect(), _nearClipPlane, _farClipPlane);
}

Camera* Camera::Main() {
    World* world = World::Current();
    CameraSystem* system = world ? world->GetSystem<CameraSystem>() : nullptr;
    if (!system) {
        return nullptr;
    }
    for (Camera* camera : system->Cameras().Items()) {
        if (camera && camera->_main && camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::SetPixelSize(int width, int height) {
    _pixelWidth = std::max(1, width);
    _pixelHeight = std::max(1, height);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Transform& transform = *GetTransform();
    Vec3 view = transform.InverseTransformDirection(world - transform.Position());
    float halfHeight = _orthographic ? _orthographicSize : Tan(_fieldOfView * 0.5f * kDeg2Rad) * view.z;
    float halfWidth = halfHeight * Aspect();
    float ndcX = view.x / halfWidth;
    float ndcY = view.y / halfHeight;
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(_pixelWidth),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(_pixelHeight), view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Transform& transform = *GetTransform();
    float ndcX = screen.x / static_cast<float>(_pixelWidth) * 2.0f - 1.0f;
    float ndcY = screen.y / static_cast<float>(_pixelHeight) * 2.0f - 1.0f;
    float halfHeight = _orthographic ? _orthographicSize : Tan(_fieldOfView * 0.5f * kDeg2Rad) * screen.z;
    float halfWidth = halfHeight * Aspect();
    Vec3 view{ndcX * halfWidth, ndcY * halfHeight, screen.z};
    return transform.Position() + transform.TransformDirection(view);
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    Vec3 origin = ScreenToWorldPoint({pixel.x, pixel.y, _nearClipPlane});
    Vec3 direction =
        _orthographic ? GetTransform()->Forward() : (origin - GetTransform()->Position()).Normalized();
    return {origin, direction};
}

Frustum Camera::FrustumPlanes() const {
    // Planes in the camera's own space first (x right, y up, z forward), inward normals.
    std::array<Plane, 6> view;
    if (_orthographic) {
        float h = _orthographicSize;
        float w = h * Aspect();
        view = {Plane{{1, 0, 0}, w},
                Plane{{-1, 0, 0}, w},
                Plane{{0, 1, 0}, h},
                Plane{{0, -1, 0}, h},
                Plane{},
                Plane{}};
    } else {
        float t = Tan(_fieldOfView * 0.5f * kDeg2Rad);
        float a = t * Aspect();
        view = {Plane{Vec3(1, 0, a).Normalized(), 0},
                Plane{Vec3(-1, 0, a).Normalized(), 0},
                Plane{Vec3(0, 1, t).Normalized(), 0},
                Plane{Vec3(0, -1, t).Normalized(), 0},
                Plane{},
                Plane{}};
    }
    view[4] = Plane{{0, 0, 1}, -_nearClipPlane};
    view[5] = Plane{{0, 0, -1}, _farClipPlane};

    const Transform& transform = *GetTransform();
    Vec3 position = transform.Position();
    Frustum frustum;
    for (std::size_t i = 0; i < view.size(); ++i) {
        Vec3 normal = transform.TransformDirection(view[i].normal);
        frustum.planes[i] = Plane{normal, view[i].distance - Vec3::Dot(normal, position)};
    }
    return frustum;
}

void Camera::OnEnable() {
    GetWorld().GetOrAddSystem<CameraSystem>().Cameras().Add(this);
}

void Camera::OnDisable() {
    GetWorld().GetOrAddSystem<CameraSystem>().Cameras().Remove(this);
}

}  // namespace isles
