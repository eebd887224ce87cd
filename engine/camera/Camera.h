#pragma once

#include "engine/camera/Frustum.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Matrix.h"
#include "engine/core/Ray.h"

namespace isles {

// A render camera looking along its object's forward (+z) axis. Screen points are in pixels with
// the origin at the bottom left; the host keeps the pixel size up to date with the screen.
class Camera final : public Component {
public:
    static void Describe(ClassInfo<Camera>& c);

    // The first enabled camera marked main on an active object of the current world, or nullptr.
    static Camera* Main();

    // Vertical field of view in degrees (perspective cameras).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the height the orthographic view shows, in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    Color ClearColor() const { return _clearColor; }
    void SetClearColor(Color color) { _clearColor = color; }
    bool IsMain() const { return _main; }
    void SetMain(bool main) { _main = main; }
    // Whether the renderer keeps what this camera sees as a depth texture for shaders to read.
    bool RendersDepthTexture() const { return _depthTexture; }
    void SetRendersDepthTexture(bool value) { _depthTexture = value; }

    int PixelWidth() const { return _pixelWidth; }
    int PixelHeight() const { return _pixelHeight; }
    // Sizes below one pixel are raised to one.
    void SetPixelSize(int width, int height);
    // Width over height.
    float Aspect() const { return static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight); }

    // A world point as (x pixels, y pixels, distance in front of the camera along its view axis).
    // World to the renderer's eye space, and eye space to clip space (OpenGL conventions).
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world point at that screen position and distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The ray from the near plane through a screen position.
    Ray ScreenPointToRay(Vec2 pixel) const;
    // The six planes of what the camera sees, in the world.
    Frustum FrustumPlanes() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    Color _clearColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
    bool _main = false;
    bool _depthTexture = false;
    int _pixelWidth = 1080;
    int _pixelHeight = 1920;
};

}  // namespace isles
