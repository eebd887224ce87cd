#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "framework/di/InjectedMono.h"
#include "framework/runtime/Pool.h"
#include "game/player/IDestroyable.h"
#include "game/presentation/ParticlesType.h"

namespace isles {

class Collider;
class HealthView;
class Mesh;
class MeshFilter;
class PoolObject;
class RegionConfig;
class Renderer;
class StackableObject;

// Something the character's axe breaks: it loses health with every hit, shows a more damaged mesh
// stage, plays its hit effect and throws pieces; at zero health it dies and, after its region's
// wait, grows back at its respawn position. Trees, stones and coal (and enemies) derive from it.
class DestroyableObject : public InjectedMono, public IDestroyable {
public:
    static void Describe(ClassInfo<DestroyableObject>& c);

    DestroyableObject() = default;
    // A copy carries the editor settings; it collects its own components and stages at start.
    DestroyableObject(const DestroyableObject& other);

    // Collects the renderer, mesh filter, collider, health bar, start scale and mesh stages.
    void OnSyncStart() override;

    // Sets the local scale a timed respawn grows from; zero here.
    virtual void ResetScale();
    // What dying does besides the shared steps; nothing here.
    virtual void OnDie() {}
    // Starts the regrowth to unit scale over the region's respawn duration.
    virtual void OnRespawn();
    // One hit of value health points.
    void TakeDamage(float value) override;
    // A piece to throw, or nullptr (this base throws nothing).
    virtual PoolObject* ObtainNewObject() { return nullptr; }

    // Keeps the region's configuration and takes its full health.
    void SetConfig(RegionConfig* config);
    // Stores the world position of trans (or of this object when trans is nullptr) for respawns.
    void SetRespawnPos(Transform* trans);
    // True while alive; only living objects are swung at.
    bool ReturnIfIsAlive() const override { return _isAlive; }
    // Back to the living state at once: start scale, renderer and collider on. Health and mesh stay.
    void ForceRespawn();
    void ChangeColliderState(bool value);
    void ChangeRendererState(bool value);

    // Collects the mesh stages from the direct children and the stump from the LastMesh marker.
    void ObtainMeshes();
    // Shows the stage that belongs to the current health, or the stump when dead.
    void SwitchMeshesByHealth();
    // Throws a number of pieces drawn from the region's count range.
    void InstantiateStackableObjects();
    // Waits, then brings the object back at its respawn position.
    Routine RespawnRoutine();

    float Health() const { return _health; }
    // The piece the object breaks into, or nullptr when it leaves none.
    const StackableObject* PieceTemplate() const { return _stackableObject; }
    const RegionConfig* Config() const { return _config; }
    Vec3 RespawnPosition() const { return _respawnPosition; }

protected:
    // Shrinks the object to factor of its scale and gives it a short squash on top: it flattens
    // and widens, then settles exactly at the shrunk scale. A hit during a squash shrinks from the
    // scale the previous one was settling at, so quick hits shrink as much as slow ones.
    void ShrinkOnHit(float factor);

    // The health bar among the descendants, or nullptr.
    HealthView* GetHealthView() const { return _healthView; }
    // The renderer shown and hidden with the object's life, or nullptr.
    Renderer* MainRenderer() const { return _meshRenderer; }
    // The kind of the hit effect.
    ParticlesType ParticleKind() const { return _particleType; }

    // A piece from the pool of P; with the pool empty, a new copy of the template (nullptr when
    // there is no template or it lacks P).
    template <typename P>
    PoolObject* ObtainFromPool() {
        return Pool<P>::GetFromPool([this]() -> P* {
            GameObject* copy = CopyTemplate();
            P* piece = copy ? copy->GetComponent<P>() : nullptr;
            if (copy && !piece) {
                Destroy(copy);
            }
            return piece;
        });
    }

private:
    // A new copy of the piece template in the scene, or nullptr without a template.
    GameObject* CopyTemplate() const;

    StackableObject* _stackableObject = nullptr;
    ParticlesType _particleType = ParticlesType::Tree;
    Vec3 _respawnPosition;
    std::vector<std::shared_ptr<const Mesh>> _meshes;
    std::shared_ptr<const Mesh> _lastMesh;
    Vec3 _initialLocalScale = Vec3::One();
    // The world box of the object's collider at full size, where it has a simple shape.
    std::optional<Bounds> _standingBounds;
    float _health = 0.0f;
    bool _isAlive = true;
    Collider* _collider = nullptr;
    Renderer* _meshRenderer = nullptr;
    MeshFilter* _meshFilter = nullptr;
    RegionConfig* _config = nullptr;
    RoutineHandle _respawnRoutine;
    HealthView* _healthView = nullptr;
    // How far a hit squashes the object: its width grows by this part, its height shrinks by it.
    float _hitSquash = 0.12f;
    // Seconds from the hit until the object is still again.
    float _hitSquashSeconds = 0.16f;
    // The scale a running squash settles at.
    Vec3 _hitRest = Vec3::One();
    Tween _hitTween;
    // Ends a running squash at its settled scale.
    void SettleHit();
};

}  // namespace isles
