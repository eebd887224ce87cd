#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/ContentErrors.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "framework/di/InjectedMono.h"
#include "framework/signals/SignalBus.h"
#include "game/GameClasses.h"
#include "game/player/AnimatorHandler.h"
#include "game/player/AttackHandler.h"
#include "game/player/IDestroyable.h"
#include "game/player/MovementHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerUpgradeConfig.h"
#include "tests/framework/LevelScene.h"
#include "tests/support/TestWorld.h"

namespace isles::testing {

// Fires signals on the scene's bus for a test, as the game's other components would.
class SignalProbe final : public InjectedMono {
public:
    static void Describe(ClassInfo<SignalProbe>& c) { c.Base<InjectedMono>(); }
    template <typename T>
    void Fire(const T& record) {
        _signalBus->Fire(record);
    }
};

// A tree, stone or enemy as the axe sees it: alive until its health runs out.
class TestDestroyable final : public Component, public IDestroyable {
public:
    static void Describe(ClassInfo<TestDestroyable>& c) { c.Base<Component>(); }
    bool ReturnIfIsAlive() const override { return health > 0.0f; }
    void TakeDamage(float value) override {
        hits.push_back(value);
        health -= value;
    }
    float health = 10.0f;
    std::vector<float> hits;
};

// One fired signal as the bus's observer saw it.
struct FiredSignal {
    std::string type;
    nlohmann::json fields;
};

// The character on a flat 20 × 20 island (ground top at y = 0, its layer-6 volume up to y = 3.5),
// with the floating joystick on the screen, from tests/data/player. The character starts at the
// origin with the test configuration: health 100, speed 300, range 2, fly speed 10, fall speed 2.
class PlayerScene : public ::testing::Test {
protected:
    // Loads the scene; extra adds objects before any component is created.
    void Load(const std::string& file = "Island.json", std::function<void(Scene&)> extra = {}) {
        RegisterGameClasses();
        ClassRegistry::Of<SignalProbe>();
        ClassRegistry::Of<TestDestroyable>();
        library = t.world.AddSystem(
            std::make_unique<ContentLibrary>(t.world, std::filesystem::path(ISLES_TEST_DATA_DIR) / "player"));
        SignalBus::SetObserver([this](std::string_view type, const nlohmann::json& fields) {
            fired.push_back({std::string(type), fields});
        });
        LoadLevel(t, [this, file, extra](Scene& scene, GameObject& system) {
            system.AddComponent<SignalProbe>();
            ASSERT_TRUE(library->BuildScene(file, scene, errors)) << ::testing::PrintToString(errors.Lines());
            if (extra) {
                extra(scene);
            }
        });
        player = t.scene().FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
        probe = t.scene().FindObjectOfType<SignalProbe>();
        body = player->GetComponent<Rigidbody>();
        movement = player->GetComponent<MovementHandler>();
        attack = player->GetComponent<AttackHandler>();
        animator = player->GetComponent<Animator>();
        joystick = t.scene().FindObjectOfType<Joystick>();
        // The container starts the components in the first frame.
        t.Frames(1);
    }

    void TearDown() override { SignalBus::SetObserver({}); }

    Input& input() { return Input::Of(t.world); }
    Transform* tr() const { return player->GetTransform(); }
    bool TriggerSet(const char* name) const { return animator->GetBool(name); }
    // The signals of one type fired since the last Clear, in order.
    std::vector<nlohmann::json> Fired(const std::string& type) const {
        std::vector<nlohmann::json> found;
        for (const FiredSignal& signal : fired) {
            if (signal.type == type) {
                found.push_back(signal.fields);
            }
        }
        return found;
    }
    // A static box collider, solid or a trigger, on a layer, in the running scene or in one being
    // built.
    GameObject* Box(const std::string& name, Vec3 centre, Vec3 size, bool trigger = false, int layer = 0,
                    Scene* scene = nullptr) {
        GameObject* object = (scene ? *scene : t.scene()).CreateObject(name);
        object->SetLayer(layer);
        object->GetTransform()->SetPosition(centre);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return object;
    }

    TestWorld t;
    ContentLibrary* library = nullptr;
    ContentErrors errors;
    std::vector<FiredSignal> fired;
    PlayerController* player = nullptr;
    SignalProbe* probe = nullptr;
    Rigidbody* body = nullptr;
    MovementHandler* movement = nullptr;
    AttackHandler* attack = nullptr;
    Animator* animator = nullptr;
    Joystick* joystick = nullptr;
};

}  // namespace isles::testing
