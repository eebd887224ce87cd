#include "engine/EngineClasses.h"

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/HighlightEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace isles {

void RegisterEngineClasses() {
    ClassRegistry::Of<Transform>();
    ClassRegistry::Of<Animator>();
    ClassRegistry::Of<ParticleSystem>();
    ClassRegistry::Of<MeshFilter>();
    ClassRegistry::Of<MeshRenderer>();
    ClassRegistry::Of<SpriteRenderer>();
    ClassRegistry::Of<HighlightEffect>();
    ClassRegistry::Of<Light>();
    ClassRegistry::Of<Camera>();
    ClassRegistry::Of<VirtualCamera>();
    ClassRegistry::Of<CameraBrain>();
}

}  // namespace isles
