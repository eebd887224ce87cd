#pragma once

#include <filesystem>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerParser.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/DestinationTarget.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/enemies/Dragon.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/HealthView.h"
#include "game/resources/RegionConfig.h"
#include "game/resources/RegionManager.h"
#include "tests/game/player/PlayerScene.h"
#include "tests/game/resources/ResourceWorld.h"

namespace isles::testing {

// The character of the player tests on its 20 × 20 island (ground top at y = 0, the character at
// the origin with health 100), with enemies and a dragon built as their prefabs are: a body with
// frozen rotation, a solid capsule, the detection sphere, the navigation parts, the content's
// animator controller and a health bar.
class EnemyScene : public PlayerScene {
protected:
    static std::shared_ptr<const AnimatorController> Controller(const std::string& file) {
        auto parsed = LoadAnimatorControllerFile(
            std::filesystem::path(ISLES_TEST_DATA_DIR) / "../../content/anim" / file, "anim/" + file);
        EXPECT_TRUE(parsed) << parsed.Message();
        return parsed ? parsed.Value() : nullptr;
    }

    // A region of the given health, damage and respawn timing (delay + duration seconds).
    RegionManager* Region(Scene& scene, float health, int damage, Transform* respawn = nullptr) {
        GameObject* assets = scene.CreateObject("Assets");
        assets->SetActive(false);
        config = assets->AddComponent<RegionConfig>();
        config->Health = health;
        config->Damage = damage;
        config->DelayBeforeRespawn = 1.0f;
        config->RespawnDuration = 2.0f;
        auto* region = scene.CreateObject("Region")->AddComponent<RegionManager>();
        SetField(*region, "_regionConfig", "Assets", {config});
        if (respawn) {
            SetField(*region, "_respawnPosition", "Respawn", {respawn});
        }
        return region;
    }

    // The parts enemies and the dragon share, on layer 9 under parent.
    GameObject* Body(Scene& scene, Transform* parent, const std::string& name, Vec3 at, float detection,
                     const std::string& controller) {
        GameObject* object = scene.CreateObject(name, parent);
        object->SetLayer(9);
        object->GetTransform()->SetPosition(at);
        object->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->SetCenter({0, 0.9f, 0});
        capsule->SetRadius(0.45f);
        capsule->SetHeight(1.8f);
        auto* volume = object->AddComponent<SphereCollider>();
        volume->SetIsTrigger(true);
        volume->SetRadius(detection);
        object->AddComponent<Animator>()->SetController(Controller(controller));
        GameObject* model = scene.CreateObject("Model", object->GetTransform());
        model->AddComponent<MeshFilter>()->SetMesh(MeshLibrary::Get("enemy_body"));
        model->AddComponent<MeshRenderer>();
        GameObject* bar = scene.CreateObject("HealthBar", object->GetTransform());
        auto* group = bar->AddComponent<CanvasGroup>();
        GameObject* fill = scene.CreateObject("Fill", bar->GetTransform());
        auto* image = fill->AddComponent<Image>();
        auto* view = bar->AddComponent<HealthView>();
        SetField(*view, "_canvasGroup", "bar", {group});
        SetField(*view, "_image", "fill", {image});
        return object;
    }

    Enemy* AddEnemy(Scene& scene, Transform* parent, Vec3 at, float detection = 6.0f, float speed = 2.5f) {
        GameObject* object = Body(scene, parent, "Enemy", at, detection, "Enemy.json");
        auto* agent = object->AddComponent<NavMeshAgent>();
        agent->SetSpeed(speed);
        agent->SetAngularSpeed(360.0f);
        agent->SetStoppingDistance(1.2f);
        object->AddComponent<DestinationTarget>();
        auto* enemy = object->AddComponent<Enemy>();
        SetField(*enemy, "_particleType", "Enemy");
        return enemy;
    }

    Dragon* AddDragon(Scene& scene, Transform* parent, Vec3 at, float volume = 16.0f) {
        GameObject* object = Body(scene, parent, "Dragon", at, volume, "Dragon.json");
        GameObject* mouth = scene.CreateObject("Mouth", object->GetTransform());
        mouth->GetTransform()->SetLocalPosition({0, 1.5f, 3.0f});
        fire = scene.CreateObject("Fire", mouth->GetTransform())->AddComponent<ParticleSystem>();
        fire->Settings().playOnAwake = false;
        finish = scene.CreateObject("Finish", object->GetTransform())->AddComponent<ParticleSystem>();
        finish->Settings().playOnAwake = false;
        auto* dragon = object->AddComponent<Dragon>();
        SetField(*dragon, "_particleType", "Dragon");
        SetField(*dragon, "_castPosition", "mouth", {mouth->GetTransform()});
        SetField(*dragon, "_fire", "fire", {fire});
        SetField(*dragon, "_finishParticles", "finish", {finish});
        return dragon;
    }

    // Puts the character at a point of the ground, at rest.
    void Place(Vec3 at) {
        tr()->SetPosition(at);
        body->SetVelocity(Vec3::Zero());
    }
    static float Alpha(const DestroyableObject& object) {
        return object.GetComponentInChildren<CanvasGroup>()->Alpha();
    }

    RegionConfig* config = nullptr;
    ParticleSystem* fire = nullptr;
    ParticleSystem* finish = nullptr;
};

}  // namespace isles::testing
