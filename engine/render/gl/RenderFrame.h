#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Matrix.h"

namespace isles {

// Geometry the GPU backend can upload, borrowed from a mesh for the length of one frame.
// Triangles face outwards where cross(b - a, c - a) points (counter-clockwise seen from outside).
// The key and version identify the upload so that unchanged meshes are not sent again.
struct MeshView {
    const void* key = nullptr;
    std::uint64_t version = 0;
    const Vec3* positions = nullptr;
    const Vec3* normals = nullptr;
    // Optional per-vertex colours (multiplied with the item's colour); nullptr means white.
    const Color* colors = nullptr;
    std::size_t vertexCount = 0;
    const std::uint32_t* indices = nullptr;
    std::size_t indexCount = 0;
};

// One mesh to draw with one placement and colour.
struct DrawItem {
    MeshView mesh;
    Mat4 model;
    Color color;
    // Render queue: below 2500 opaque, from 2500 on transparent (drawn after, back to front).
    int queue = 2000;
    // Lit by the sun; unlit items show their colour as it is.
    bool lit = true;
    bool castsShadows = true;
    // Inside the camera's view; an item outside it is kept only for the shadow it casts into view.
    bool visible = true;
    // Draws an outline around the item (the highlight effect).
    bool outline = false;
    Color outlineColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// A camera-facing particle.
struct Billboard {
    Vec3 position;
    float size = 0.2f;
    Color color;
};

// Everything the backend needs to draw one frame of the 3D scene.
struct RenderFrame {
    Mat4 view;
    Mat4 projection;
    Vec3 cameraPosition;
    // Direction the sunlight travels in (pointing away from the sun).
    Vec3 sunDirection{-0.35f, -0.8f, 0.45f};
    Color sunColor{1.0f, 0.97f, 0.9f, 1.0f};
    float sunIntensity = 1.0f;
    bool shadows = false;
    Color skyTop{0.35f, 0.62f, 0.95f, 1.0f};
    Color horizon{0.78f, 0.9f, 1.0f, 1.0f};
    Color ambientSky{0.55f, 0.62f, 0.75f, 1.0f};
    Color ambientGround{0.35f, 0.33f, 0.3f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 160.0f;
    bool sea = true;
    float seaLevel = -1.6f;
    Color seaColor{0.16f, 0.55f, 0.78f, 1.0f};
    // Centre and radius of the region the shadow map covers.
    Vec3 shadowCenter;
    float shadowRadius = 30.0f;
    // The sun's orthographic view of that region, the shadow map's clip transform.
    Mat4 LightViewProjection() const;
    // Keep the depth of the opaque scene in a texture for shaders to read.
    bool depthTexture = false;
    std::vector<DrawItem> items;
    std::vector<Billboard> billboards;
};

}  // namespace isles
