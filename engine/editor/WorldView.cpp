#include "engine/editor/WorldView.h"

#include "engine/camera/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneView.h"

namespace isles {

bool WorldView::Init(std::string& error) {
    return _renderer.Init(error) && _overlay.Init(_renderer, error);
}

void WorldView::Draw(World& world, int width, int height, float deltaSeconds) {
    Scene* scene = world.ActiveScene();
    Camera* camera = Camera::Main();
    RenderFrame frame;
    if (scene && camera) {
        camera->SetPixelSize(width, height);
        frame = SceneRenderer::Build(*scene, *camera);
    } else {
        // No camera: a plain sky looking at the horizon, so that the window is not left black.
        frame.view = Mat4::View({0, 5, -10}, Quat::Identity());
        frame.projection =
            Mat4::Perspective(60.0f, static_cast<float>(width) / static_cast<float>(height), 0.3f, 500.0f);
    }
    _renderer.DrawScene(frame, width, height);
    SceneView view = SceneView::Of(frame.view, frame.projection,
                                   {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
    _overlay.BeginFrame(width, height, deltaSeconds);
    if (scene) {
        _painter.Paint(*scene, view);
    }
    if (_inspector.Visible()) {
        _inspector.Draw(world, &view);
    }
    _renderer.DrawOverlay(_overlay.EndFrame(), width, height);
}

}  // namespace isles
