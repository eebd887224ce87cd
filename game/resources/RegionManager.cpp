#include "game/resources/RegionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/resources/DestroyableObject.h"
#include "game/resources/IEnemy.h"
#include "game/resources/RegionConfig.h"

namespace isles {

void RegionManager::Describe(ClassInfo<RegionManager>& c) {
    c.Base<InjectedMono>();
    c.Field("_regionConfig", &RegionManager::_regionConfig);
    c.Field("_respawnPosition", &RegionManager::_respawnPosition);
    c.Command("ForceRespawn", &RegionManager::ForceRespawn);
}

void RegionManager::OnSyncStart() {
    std::vector<DestroyableObject*> found = GetGameObject()->GetComponentsInChildren<DestroyableObject>();
    _objects.assign(found.begin(), found.end());
    if (!found.empty() && !_regionConfig) {
        Log::Error("RegionManager '{}' has no _regionConfig; its {} objects stay unconfigured",
                   GetGameObject()->Name(), found.size());
        return;
    }
    for (DestroyableObject* object : found) {
        object->SetConfig(_regionConfig);
        object->SetRespawnPos(_respawnPosition);
        if (auto* enemy = object->GetGameObject()->GetComponent<IEnemy>()) {
            enemy->SetDamage(_regionConfig->Damage);
        }
    }
}

void RegionManager::ForceRespawn() {
    for (DestroyableObject* object : Objects()) {
        object->ForceRespawn();
    }
}

std::vector<DestroyableObject*> RegionManager::Objects() const {
    std::vector<DestroyableObject*> alive;
    for (const Ref<DestroyableObject>& object : _objects) {
        if (DestroyableObject* member = object.Get()) {
            alive.push_back(member);
        }
    }
    return alive;
}

}  // namespace isles
