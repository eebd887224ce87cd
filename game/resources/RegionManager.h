#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "framework/di/InjectedMono.h"

namespace isles {

class DestroyableObject;
class RegionConfig;
class Transform;

// A group of destroyable objects under one object: at start it hands each of them the region's
// shared configuration and a respawn position, and enemies the damage of their blows. A level
// designer tunes a whole island's trees or enemies through one asset.
class RegionManager : public InjectedMono {
public:
    static void Describe(ClassInfo<RegionManager>& c);

    RegionManager() = default;
    // A copy carries the editor settings; its members are collected at its own start.
    RegionManager(const RegionManager& other)
        : InjectedMono(other), _regionConfig(other._regionConfig), _respawnPosition(other._respawnPosition) {}

    // Collects the active destroyable objects below and configures them.
    void OnSyncStart() override;
    // Restores every member at once, dead or alive (an editor command).
    void ForceRespawn();

    // The members collected at start that still exist, in hierarchy order.
    std::vector<DestroyableObject*> Objects() const;

private:
    RegionConfig* _regionConfig = nullptr;
    // The common respawn point; when empty, each object comes back where it stood at start.
    Transform* _respawnPosition = nullptr;
    // Handles: a member may be destroyed while the region lives on.
    std::vector<Ref<DestroyableObject>> _objects;
};

}  // namespace isles
