#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/FieldReadContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "framework/di/InjectedMono.h"
#include "framework/runtime/Pool.h"
#include "framework/signals/SignalBus.h"
#include "game/GameClasses.h"
#include "game/presentation/OnTriggerParticles.h"
#include "game/resources/Collectable.h"
#include "game/resources/LastMesh.h"
#include "game/resources/PoolObjectCoal.h"
#include "game/resources/PoolObjectStone.h"
#include "game/resources/PoolObjectWood.h"
#include "game/resources/RegionConfig.h"
#include "game/resources/RegionManager.h"
#include "game/resources/StackHandler.h"
#include "game/resources/UpdateResourceUI.h"
#include "tests/framework/LevelScene.h"
#include "tests/support/EditorFields.h"

namespace isles::testing {

// Records the resource signals of the scene's bus.
class ResourceSignals : public InjectedMono {
public:
    static void Describe(ClassInfo<ResourceSignals>& c) {
        c.Base<InjectedMono>();
        c.Sub<&ResourceSignals::OnParticles>("OnParticles");
        c.Sub<&ResourceSignals::OnCount>("OnCount");
    }
    void OnParticles(OnTriggerParticles signal) { particles.push_back(signal); }
    void OnCount(UpdateResourceUI signal) { counts.push_back(signal); }
    SignalBus* Bus() const { return _signalBus; }

    std::vector<OnTriggerParticles> particles;
    std::vector<UpdateResourceUI> counts;
};

// A level with resource objects built in code: piece templates under an inactive object (so
// that only their copies live), configuration assets on another, and helpers for deposits,
// regions and a stand-in character carrying a stack.
class ResourceWorld {
public:
    ResourceWorld() { RegisterGameClasses(); }
    ~ResourceWorld() {
        Pool<PoolObjectWood>::ForceClearAll();
        Pool<PoolObjectStone>::ForceClearAll();
        Pool<PoolObjectCoal>::ForceClearAll();
    }

    // Loads the level: build adds its objects; the container starts in the first frame.
    void Load(const std::function<void(Scene&)>& build) {
        LoadLevel(t, [&](Scene& scene, GameObject&) {
            _scene = &scene;
            _templates = scene.CreateObject("Templates");
            _templates->SetActive(false);
            _assets = scene.CreateObject("Assets");
            _assets->SetActive(false);
            signals = scene.CreateObject("Signals")->AddComponent<ResourceSignals>();
            GameObject* ground = scene.CreateObject("Ground");
            ground->GetTransform()->SetPosition({0, -0.5f, 0});
            ground->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
            build(scene);
        });
    }

    RegionConfig* Config(float health, std::pair<int, int> count, float delay = 1.0f, float duration = 2.0f) {
        auto* config = _assets->AddComponent<RegionConfig>();
        config->Health = health;
        config->ResourcesCountRange = count;
        config->DelayBeforeRespawn = delay;
        config->RespawnDuration = duration;
        return config;
    }

    // A piece template of the kind, as the piece prefabs are: renderer, trigger sphere, solid
    // collider, body, Collectable and a disabled pool component.
    Collectable* PieceTemplate(ResourceType type) {
        GameObject* piece =
            _scene->CreateObject(std::string(EnumToName(type)) + "Piece", _templates->GetTransform());
        AddPieceParts(*piece, type);
        return piece->GetComponent<Collectable>();
    }

    static void AddPieceParts(GameObject& piece, ResourceType type) {
        static const char* meshes[] = {"piece_log", "piece_stone", "piece_coal"};
        piece.AddComponent<MeshFilter>()->SetMesh(MeshLibrary::Get(meshes[static_cast<int>(type)]));
        piece.AddComponent<MeshRenderer>();
        auto* trigger = piece.AddComponent<SphereCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetRadius(1.0f);
        piece.AddComponent<BoxCollider>()->SetSize({0.4f, 0.3f, 0.5f});
        piece.AddComponent<Rigidbody>()->SetMass(2.0f);
        piece.AddComponent<Collectable>()->type = type;
        PoolObject* pool = nullptr;
        switch (type) {
            case ResourceType::Wood:
                pool = piece.AddComponent<PoolObjectWood>();
                break;
            case ResourceType::Stone:
                pool = piece.AddComponent<PoolObjectStone>();
                break;
            case ResourceType::Coal:
                pool = piece.AddComponent<PoolObjectCoal>();
                break;
        }
        pool->SetEnabled(false);
    }

    // A piece lying in the level; with pooled, its pool component is on and pools it at start.
    Collectable* Piece(ResourceType type, Vec3 position, bool pooled = false) {
        GameObject* piece = _scene->CreateObject(std::string(EnumToName(type)) + "Piece");
        piece->GetTransform()->SetPosition(position);
        AddPieceParts(*piece, type);
        piece->GetComponent<PiecePoolObject>()->SetEnabled(pooled);
        return piece->GetComponent<Collectable>();
    }

    // A deposit on layer 7 with stage children holding meshes (first child least damaged) and
    // optionally a stump child marked LastMesh.
    template <typename T>
    T* Deposit(Transform* parent, const std::string& name, Vec3 position, std::vector<std::string> stages,
               const std::string& stump, Collectable* piece) {
        GameObject* object = _scene->CreateObject(name, parent);
        object->SetLayer(7);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<MeshFilter>()->SetMesh(MeshLibrary::Get(stages.empty() ? "tree_0" : stages[0]));
        object->AddComponent<MeshRenderer>();
        object->AddComponent<BoxCollider>()->SetSize({1, 3, 1});
        T* deposit = object->AddComponent<T>();
        if (piece) {
            SetField(*deposit, "_stackableObject", "piece", {piece});
        }
        for (std::size_t i = 0; i < stages.size(); ++i) {
            GameObject* stage = _scene->CreateObject("Stage" + std::to_string(i), object->GetTransform());
            stage->AddComponent<MeshFilter>()->SetMesh(MeshLibrary::Get(stages[i]));
        }
        if (!stump.empty()) {
            GameObject* last = _scene->CreateObject("Stump", object->GetTransform());
            last->AddComponent<MeshFilter>()->SetMesh(MeshLibrary::Get(stump));
            last->AddComponent<LastMesh>();
        }
        return deposit;
    }

    RegionManager* Region(const std::string& name, RegionConfig* config, Transform* respawn = nullptr) {
        auto* region = _scene->CreateObject(name)->AddComponent<RegionManager>();
        if (config) {
            SetField(*region, "_regionConfig", "config", {config});
        }
        if (respawn) {
            SetField(*region, "_respawnPosition", "point", {respawn});
        }
        return region;
    }

    // A stand-in character: a kinematic body with a pickup sphere, a stack and its anchor.
    StackHandler* Character(Vec3 position, int limit, float wait = 0.1f, float speed = 2.0f,
                            std::vector<Object*> templates = {}) {
        GameObject* character = _scene->CreateObject("Character");
        character->GetTransform()->SetPosition(position);
        auto* body = character->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        auto* reach = character->AddComponent<SphereCollider>();
        reach->SetIsTrigger(true);
        reach->SetRadius(2.0f);
        GameObject* anchor = _scene->CreateObject("StackAnchor", character->GetTransform());
        anchor->GetTransform()->SetLocalPosition({0, 1.2f, -0.4f});
        auto* stack = character->AddComponent<StackHandler>();
        SetField(*stack, "_stackPosition", "anchor", {anchor->GetTransform()});
        SetField(*stack, "_waitBeforeStackTime", wait);
        SetField(*stack, "_stackSpeed", speed);
        SetField(*stack, "_resourceLimiter", limit);
        nlohmann::json list = nlohmann::json::array();
        for (std::size_t i = 0; i < templates.size(); ++i) {
            list.push_back("template");
        }
        SetField(*stack, "_allCollectables", list, templates);
        return stack;
    }

    // Active pieces of a kind in the scene (templates and pooled pieces are inactive).
    int ActivePieces(ResourceType type) {
        int count = 0;
        for (Collectable* piece : t.scene().FindObjectsOfType<Collectable>()) {
            count += piece->type == type ? 1 : 0;
        }
        return count;
    }

    TestWorld t;
    ResourceSignals* signals = nullptr;

private:
    // The level scene, also while it is being built.
    Scene* _scene = nullptr;
    GameObject* _templates = nullptr;
    GameObject* _assets = nullptr;
};

}  // namespace isles::testing
