#include "engine/EngineClasses.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerParser.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/ConfigAsset.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/DestinationTarget.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/analytics/Adjust.h"
#include "engine/render/HighlightEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sky.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEffect.h"

namespace isles {

void RegisterEngineClasses() {
    // Animator controllers are content of their own, kept in anim/ and named by animators.
    AssetKinds::Register<AnimatorController>("anim", [](const nlohmann::json& document) {
        return ParseAnimatorController(document, "controller");
    });
    ClassRegistry::Of<Transform>();
    ClassRegistry::Of<ConfigAsset>();
    ClassRegistry::Of<RectTransform>();
    ClassRegistry::Of<Canvas>();
    ClassRegistry::Of<CanvasGroup>();
    ClassRegistry::Of<SafeArea>();
    ClassRegistry::Of<Image>();
    ClassRegistry::Of<Text>();
    ClassRegistry::Of<Button>();
    ClassRegistry::Of<HorizontalLayoutGroup>();
    ClassRegistry::Of<Joystick>();
    ClassRegistry::Of<Animator>();
    ClassRegistry::Of<ParticleSystem>();
    ClassRegistry::Of<MeshFilter>();
    ClassRegistry::Of<MeshRenderer>();
    ClassRegistry::Of<SpriteRenderer>();
    ClassRegistry::Of<HighlightEffect>();
    ClassRegistry::Of<Light>();
    ClassRegistry::Of<Sky>();
    ClassRegistry::Of<Camera>();
    ClassRegistry::Of<VirtualCamera>();
    ClassRegistry::Of<CameraBrain>();
    ClassRegistry::Of<TextEffect>();
    ClassRegistry::Of<Rigidbody>();
    ClassRegistry::Of<Collider>();
    ClassRegistry::Of<BoxCollider>();
    ClassRegistry::Of<SphereCollider>();
    ClassRegistry::Of<CapsuleCollider>();
    ClassRegistry::Of<MeshCollider>();
    ClassRegistry::Of<NavMeshAgent>();
    ClassRegistry::Of<DestinationTarget>();
    ClassRegistry::Of<Adjust>();
}

}  // namespace isles
