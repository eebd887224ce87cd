#include "game/presentation/HealthView.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace isles {

namespace {
constexpr float kFadeSeconds = 0.5f;
constexpr float kFillSeconds = 0.1f;
}  // namespace

void HealthView::Describe(ClassInfo<HealthView>& c) {
    c.Base<Component>();
    c.Field("_canvasGroup", &HealthView::_canvasGroup);
    c.Field("_image", &HealthView::_image);
}

void HealthView::SwitchCanvasGroupState(bool value) {
    // A fade already running is left alone; its owner does not switch faster than a fade takes.
    Tweens::Fade(_canvasGroup, value ? 1.0f : 0.0f, kFadeSeconds);
}

void HealthView::ChangeImageValue(float value) {
    Tweens::Fill(_image, value, kFillSeconds).SetEase(Ease::Linear);
}

void HealthView::Start() {
    if (Camera* camera = Camera::Main()) {
        _cameraTransform = camera->GetTransform();
    }
}

void HealthView::Update() {
    if (!_canvasGroup || _canvasGroup->Alpha() == 0.0f || !_cameraTransform) {
        return;
    }
    GetTransform()->LookAt(_cameraTransform->Position());
}

}  // namespace isles
