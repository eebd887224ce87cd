#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SceneView.h"

struct ImDrawList;

namespace isles {

// One straight piece of a gizmo, in world space.
struct GizmoLine {
    Vec3 a;
    Vec3 b;
    Color color;
};

// Lines that tools draw over the scene to show what the game does not: trigger volumes, hit
// spheres, paths. Collected fresh each frame and projected with the camera's view.
class GizmoList {
public:
    void Line(Vec3 a, Vec3 b, Color color);
    // A wire sphere: its three great circles on the world's axis planes.
    void Sphere(Vec3 centre, float radius, Color color);
    // The twelve edges of a box of the given size around centre, turned by rotation.
    void Box(Vec3 centre, Vec3 size, Quat rotation, Color color);

    const std::vector<GizmoLine>& Lines() const { return _lines; }
    void Clear() { _lines.clear(); }

    // Draws the lines projected by view into list, whose frame is overlayHeight pixels tall; the
    // parts behind the camera are cut away.
    void Draw(ImDrawList& list, const SceneView& view, float overlayHeight, float thickness = 1.5f) const;

private:
    std::vector<GizmoLine> _lines;
};

// A component that shows gizmos. Derive a component from it as well as from Component and add
// lines, spheres and boxes in DrawGizmos; the inspector asks every enabled component on the active
// objects of the active scene each frame while it shows gizmos, and draws what they add:
//
//     class TriggerZone final : public Component, public GizmoDrawer {
//         void DrawGizmos(GizmoList& gizmos, bool selected) const override {
//             gizmos.Box(GetTransform()->Position(), _size, GetTransform()->Rotation(),
//                        selected ? Color(1, 1, 0) : Color(0, 1, 0, 0.5f));
//         }
//     };
class GizmoDrawer {
public:
    virtual ~GizmoDrawer() = default;
    // Adds this frame's gizmos; selected is true while the component's object is selected.
    virtual void DrawGizmos(GizmoList& gizmos, bool selected) const = 0;
};

}  // namespace isles
