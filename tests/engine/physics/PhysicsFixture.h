#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace isles::testing {

// Writes every contact callback it receives, as "<object> <Hook> <other object>", into a shared list.
class ContactLog : public Component {
public:
    static void Describe(ClassInfo<ContactLog>& c) { c.Base<Component>(); }

    std::vector<std::string>* calls = nullptr;

    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        Add("CollisionEnter", *collision.collider);
        lastEnter = collision;
    }
    void OnCollisionExit(const Collision& collision) override { Add("CollisionExit", *collision.collider); }

    Collision lastEnter;

private:
    void Add(const char* hook, Collider& other) {
        calls->push_back(GetGameObject()->Name() + " " + hook + " " + other.GetGameObject()->Name());
    }
};

// A test world with physics and helpers that build the usual bodies and volumes. Steps() runs
// frames of exactly one physics step each.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            t.world.Step(kStep);
        }
    }

    // A static box (a trigger volume when asked).
    BoxCollider* StaticBox(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
        GameObject* object = t.Create(name);
        object->GetTransform()->SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    // A 40 x 1 x 40 ground slab whose top face is at y = 0.
    BoxCollider* Ground() { return StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40}); }

    // A dynamic body with a sphere collider.
    Rigidbody* Ball(const std::string& name, Vec3 position, float radius = 0.5f, float mass = 1.0f) {
        GameObject* object = t.Create(name);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<SphereCollider>()->SetRadius(radius);
        auto* body = object->AddComponent<Rigidbody>();
        body->SetMass(mass);
        return body;
    }
    // A dynamic body with a box collider.
    Rigidbody* Crate(const std::string& name, Vec3 position, Vec3 size = Vec3::One()) {
        GameObject* object = t.Create(name);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<BoxCollider>()->SetSize(size);
        return object->AddComponent<Rigidbody>();
    }

    ContactLog* Listen(GameObject* object) {
        auto* log = object->AddComponent<ContactLog>();
        log->calls = &calls;
        return log;
    }

    TestWorld t;
    PhysicsWorld& physics = PhysicsWorld::Of(t.world);
    std::vector<std::string> calls;
};

}  // namespace isles::testing
