#pragma once

#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/EnumCodec.h"
#include "engine/core/Object.h"

namespace isles {

class VirtualCamera;

// The curve of a blend between two virtual cameras (Cut switches at once).
enum class CameraBlendStyle { Cut, Linear, EaseInOut, EaseIn, EaseOut };
template <>
struct EnumNames<CameraBlendStyle> {
    static constexpr EnumName<CameraBlendStyle> kNames[] = {{CameraBlendStyle::Cut, "Cut"},
                                                            {CameraBlendStyle::Linear, "Linear"},
                                                            {CameraBlendStyle::EaseInOut, "EaseInOut"},
                                                            {CameraBlendStyle::EaseIn, "EaseIn"},
                                                            {CameraBlendStyle::EaseOut, "EaseOut"}};
};

// Sits on the render camera and drives it from the virtual cameras: the enabled one with the
// highest priority is live (among equals the one enabled last), and a change of live camera blends
// from where the view was to the new one over the blend time. The very first live camera is cut to.
class CameraBrain final : public Component {
public:
    static void Describe(ClassInfo<CameraBrain>& c);

    CameraBrain() = default;
    // A copy has the same blend settings and no live camera yet.
    CameraBrain(const CameraBrain& other);

    float BlendTime() const { return _blendTime; }
    CameraBlendStyle BlendStyle() const { return _blendStyle; }
    // A time of 0 or the style Cut switches at once.
    void SetBlend(float seconds, CameraBlendStyle style);

    VirtualCamera* LiveCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    // Share of the blend time gone, from 0 to 1 (1 when no blend runs).
    float BlendProgress() const;
    // The new camera's share of the view: the progress through the blend style's curve.
    float BlendWeight() const;
    // What the brain last gave its camera.
    const CameraState& Output() const { return _output; }

    // Picks the live camera among the candidates, advances the blend and places the render camera.
    // Called by the camera system after the virtual cameras have moved.
    void UpdateBrain(const std::vector<VirtualCamera*>& candidates, float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    float _blendTime = 2.0f;
    CameraBlendStyle _blendStyle = CameraBlendStyle::EaseInOut;

    Ref<VirtualCamera> _live;
    bool _blending = false;
    // Double, so that frames adding up to the blend time end it in the frame they reach it.
    double _blendElapsed = 0.0;
    // Where the blend starts: the camera left behind while it stays enabled, otherwise the view
    // as it was when the blend began.
    Ref<VirtualCamera> _blendFrom;
    CameraState _blendStart;
    CameraState _output;
    // False until the brain has placed its camera once: the first live camera is cut to.
    bool _hasOutput = false;
};

}  // namespace isles
