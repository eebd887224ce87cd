#include "engine/EngineClasses.h"

#include "engine/core/ClassInfo.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace isles {

void RegisterEngineClasses() {
    ClassRegistry::Of<Transform>();
    ClassRegistry::Of<Rigidbody>();
    ClassRegistry::Of<Collider>();
    ClassRegistry::Of<BoxCollider>();
    ClassRegistry::Of<SphereCollider>();
    ClassRegistry::Of<CapsuleCollider>();
    ClassRegistry::Of<MeshCollider>();
}

}  // namespace isles
