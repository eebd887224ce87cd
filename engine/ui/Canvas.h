#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Uncopied.h"

namespace isles {

class Scene;

// Where a canvas lies: over the whole screen, or in the scene as a flat object.
enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

// How a screen-space canvas turns canvas units into pixels.
enum class CanvasScaleMode {
    // A fixed number of pixels per unit.
    ConstantPixelSize,
    // The reference resolution stretched to the screen.
    ScaleWithScreenSize,
};

// How a canvas that scales with the screen picks its scale.
enum class CanvasScreenMatch {
    // Follows the width, the height or a blend of both, as MatchWidthOrHeight says.
    MatchWidthOrHeight,
    // The largest scale at which the whole reference resolution fits the screen: the layout keeps
    // its aspect and every element authored inside the reference stays on any screen's shape, the
    // canvas growing along the longer side.
    Expand,
};

template <>
struct EnumNames<CanvasScreenMatch> {
    static constexpr EnumName<CanvasScreenMatch> kNames[] = {
        {CanvasScreenMatch::MatchWidthOrHeight, "MatchWidthOrHeight"}, {CanvasScreenMatch::Expand, "Expand"}};
};
template <>
struct EnumNames<CanvasRenderMode> {
    static constexpr EnumName<CanvasRenderMode> kNames[] = {
        {CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
        {CanvasRenderMode::WorldSpace, "WorldSpace"}};
};
template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr EnumName<CanvasScaleMode> kNames[] = {
        {CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
        {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

// The root of a tree of interface elements. A screen-space canvas covers the screen: its rectangle
// is the screen divided by the scale factor, and its Transform sits at the screen's centre scaled by
// that factor, so that world space under it is the screen in pixels. A world-space canvas is placed
// by its own Transform and sized by its own rectangle. A canvas inside another canvas is laid out as
// an element of the outer one.
class Camera;

class Canvas final : public Component {
public:
    static void Describe(ClassInfo<Canvas>& c);

    CanvasRenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(CanvasRenderMode mode);
    // Canvases of a higher order are drawn later, in front of those of a lower order.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode);
    // The screen size the layout is authored for (720 x 1280, portrait, unless set).
    Vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 resolution);
    CanvasScreenMatch ScreenMatch() const { return _screenMatch; }
    void SetScreenMatch(CanvasScreenMatch match);
    // Which side of the screen the scale follows: 0 the width, 1 the height, a blend in between.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    // Pixels per unit in the constant pixel size mode.
    void SetConstantScaleFactor(float scale);

    // The screen in pixels: the size the world's event system was given, or the reference
    // resolution in a world without one.
    Vec2 ScreenSize() const;
    // The camera a world-space canvas is seen through: the pointer finds its elements along that
    // camera's rays. Without one, a world-space canvas takes no pointer hits.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);

    // Pixels per canvas unit on a screen-space canvas; 1 on a world-space one.
    float ScaleFactor() const;
    // True when no canvas is above this one.
    bool IsRootCanvas() const;
    // The enabled root canvases on a scene's active objects, in the order they are drawn: by
    // sorting order, and in scene order where orders are equal.
    static std::vector<Canvas*> InDrawOrder(const Scene& scene);

    // Fits a screen-space root canvas to the current screen and scale; nothing when they have not
    // changed since the last fit.
    void Refresh();

    void Awake() override;

private:
    struct Fit {
        bool done = false;
        Vec2 screen;
        float scale = 0.0f;
    };
    // A setting changed: fit again.
    void Refit();

    CanvasRenderMode _renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    Ref<Camera> _worldCamera;
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 _referenceResolution{720.0f, 1280.0f};
    CanvasScreenMatch _screenMatch = CanvasScreenMatch::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
    float _scaleFactor = 1.0f;
    Uncopied<Fit> _fit;
};

}  // namespace isles
