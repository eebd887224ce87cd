#include "engine/render/SceneRenderer.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/Frustum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/HighlightEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sky.h"

namespace isles {

MeshView ViewOfMesh(const Mesh& mesh) {
    MeshView view;
    view.key = &mesh;
    view.version = mesh.Id();
    view.positions = mesh.Vertices().data();
    view.normals = mesh.Normals().data();
    view.colors = mesh.Colors().empty() ? nullptr : mesh.Colors().data();
    view.vertexCount = mesh.Vertices().size();
    view.indices = mesh.Indices().data();
    view.indexCount = mesh.Indices().size();
    return view;
}

namespace {

// Where the shadow map is centred: the ground point the camera looks at, so that shadows
// cover what is on screen.
Vec3 ShadowCenter(const Camera& camera) {
    Vec3 position = camera.GetTransform()->Position();
    Vec3 forward = camera.GetTransform()->Forward();
    if (forward.y < -0.05f) {
        float distance = std::min(-position.y / forward.y, 80.0f);
        return position + forward * distance;
    }
    return position + forward * 20.0f;
}

// Drops what neither the camera nor the shadow map can see, which would cost the GPU its vertices
// and nothing else: an item off screen stays only for the shadow it may cast into view.
void Cull(RenderFrame& frame, const std::vector<Bounds>& itemBounds) {
    Frustum view = Frustum::FromViewProjection(frame.projection * frame.view);
    Frustum shadowMap = Frustum::FromViewProjection(frame.LightViewProjection());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
        DrawItem& item = frame.items[i];
        item.visible = view.Intersects(itemBounds[i]);
        item.castsShadows = item.castsShadows && frame.shadows && shadowMap.Intersects(itemBounds[i]);
        if (item.visible || item.castsShadows) {
            frame.items[kept++] = item;
        }
    }
    frame.items.resize(kept);
}

}  // namespace

RenderFrame SceneRenderer::Build(const Scene& scene, const Camera& camera) {
    RenderFrame frame;
    frame.view = camera.ViewMatrix();
    frame.projection = camera.ProjectionMatrix();
    frame.cameraPosition = camera.GetTransform()->Position();
    frame.shadowCenter = ShadowCenter(camera);
    frame.fogEnd = camera.FarClipPlane();
    frame.fogStart = camera.FarClipPlane() * 0.45f;
    frame.depthTexture = camera.RendersDepthTexture();

    // World boxes of frame.items, one each, for culling once the sun is known.
    std::vector<Bounds> itemBounds;
    bool sunFound = false;
    bool skyFound = false;
    scene.VisitHierarchy(false, [&](Component& component) {
        if (auto* sky = dynamic_cast<Sky*>(&component); sky && !skyFound && sky->IsActiveAndEnabled()) {
            skyFound = true;
            frame.skyTop = sky->Top();
            frame.horizon = sky->Horizon();
            frame.seaColor = sky->Sea();
            return true;
        }
        if (auto* light = dynamic_cast<Light*>(&component);
            light && !sunFound && light->IsActiveAndEnabled()) {
            sunFound = true;
            frame.sunDirection = light->Direction();
            frame.sunColor = light->GetColor();
            frame.sunIntensity = light->Intensity();
            frame.shadows = light->Shadows() && RenderSettings::Shadows() != ShadowQuality::Disable;
            return true;
        }
        if (auto* renderer = dynamic_cast<MeshRenderer*>(&component)) {
            if (!renderer->IsActiveAndEnabled()) {
                return true;
            }
            auto* filter = renderer->GetComponent<MeshFilter>();
            if (!filter || !filter->GetMesh() || filter->GetMesh()->Indices().empty()) {
                return true;
            }
            Transform* transform = renderer->GetTransform();
            DrawItem item;
            item.mesh = ViewOfMesh(*filter->GetMesh());
            item.model = Mat4::TRS(transform->Position(), transform->Rotation(), transform->LossyScale());
            if (auto material = renderer->SharedMaterial()) {
                item.color = material->GetColor();
                item.queue = material->ResolvedRenderQueue();
                item.lit = material->GetShader().IsLit();
            }
            item.castsShadows = renderer->CastsShadows() && item.queue < 2500;
            if (auto* highlight = renderer->GetComponentInParent<HighlightEffect>();
                highlight && highlight->IsActiveAndEnabled() && highlight->Highlighted()) {
                item.outline = true;
                item.outlineColor = highlight->OutlineColor();
            }
            frame.items.push_back(item);
            // From the placement it is drawn with, which already holds the whole hierarchy.
            itemBounds.push_back(filter->GetMesh()->GetBounds().Transformed(item.model));
            return true;
        }
        if (auto* particles = dynamic_cast<ParticleSystem*>(&component);
            particles && particles->IsActiveAndEnabled()) {
            float scale = particles->GetTransform()->LossyScale().x;
            for (const Particle& particle : particles->Particles()) {
                frame.billboards.push_back(
                    {particles->WorldPosition(particle), particle.size * scale, particle.color});
            }
        }
        return true;
    });
    Cull(frame, itemBounds);
    return frame;
}

}  // namespace isles
