#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/Random.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

// Wanders with a random velocity, jitters in physics steps, and every 0.3 s spawns a copy of
// itself nearby (up to a limit) or, past it, destroys the oldest wanderer.
class Wanderer : public Component {
public:
    static void Describe(ClassInfo<Wanderer>& c) {
        c.Base<Component>();
        c.Field("_generation", &Wanderer::_generation);
    }

    void Start() override {
        Random& random = Random::Global();
        _velocity = random.OnUnitSphere() * random.Range(0.5f, 2.0f);
        StartRoutine(Breed());
    }
    void FixedUpdate() override { _velocity += Random::Global().InsideUnitSphere() * 0.05f; }
    void Update() override {
        Transform* t = GetTransform();
        t->Translate(_velocity * GetWorld().GetTime().deltaTime, Space::World);
        t->Rotate(Vec3::Up(), 90.0f * GetWorld().GetTime().deltaTime);
    }

private:
    Routine Breed() {
        for (;;) {
            co_await WaitSeconds{0.3f};
            std::vector<Wanderer*> all = GetGameObject()->GetScene()->FindObjectsOfType<Wanderer>();
            if (all.size() < 12) {
                Vec3 at = GetTransform()->Position() + Random::Global().InsideUnitSphere();
                GameObject* copy = Instantiate(*GetGameObject(), at,
                                               Quat::Euler(0, Random::Global().Range(0.0f, 360.0f), 0));
                copy->GetComponent<Wanderer>()->_generation = _generation + 1;
                copy->SetName(fmt::format("W{}", _generation + 1));
            } else if (all.front() != this) {
                Destroy(all.front()->GetGameObject());
            }
            co_await NextFixedStep{};
        }
    }

    int _generation = 0;
    Vec3 _velocity;
};

void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    }
}

// FNV-1a over every object's name and placement in scene order, and the clock.
std::uint64_t HashOf(World& world) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    world.ActiveScene()->VisitHierarchy(true, [&](Component& component) {
        if (auto* t = dynamic_cast<Transform*>(&component)) {
            const std::string& name = t->GetGameObject()->Name();
            Mix(hash, name.data(), name.size());
            Vec3 p = t->Position();
            Quat q = t->Rotation();
            Mix(hash, &p, sizeof p);
            Mix(hash, &q, sizeof q);
        }
        return true;
    });
    long long frames = world.GetTime().frameCount;
    double time = world.GetTime().time;
    Mix(hash, &frames, sizeof frames);
    Mix(hash, &time, sizeof time);
    return hash;
}

struct RunResult {
    std::uint64_t hash;
    std::size_t objects;
};

RunResult RunScripted(std::uint64_t seed) {
    TestWorld t;
    Random::Global().SetSeed(seed);
    for (int i = 0; i < 3; ++i) {
        GameObject* object = t.Create("W0");
        object->GetTransform()->SetPosition({static_cast<float>(i), 0, 0});
        object->AddComponent<Wanderer>();
    }
    t.Frames(300);
    return {HashOf(t.world), t.scene().ObjectCount()};
}

TEST(DeterminismTest, TheSameScriptedRunGivesTheSameState) {
    RunResult first = RunScripted(7);
    RunResult second = RunScripted(7);
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.objects, second.objects);
    // The run did spawn and destroy, and the hash sees the state: another seed differs.
    EXPECT_GT(first.objects, 3u);
    EXPECT_NE(RunScripted(8).hash, first.hash);
}

TEST(DeterminismTest, RandomRepeatsForASeed) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint64_t value = a.NextU64();
        EXPECT_EQ(value, b.NextU64());
        differs = differs || value != c.NextU64();
    }
    EXPECT_TRUE(differs);
    for (int i = 0; i < 1000; ++i) {
        float v = a.Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        int n = a.Range(3, 7);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 7);
        EXPECT_NEAR(a.OnUnitSphere().Length(), 1.0f, 1e-5f);
        EXPECT_LE(a.InsideUnitSphere().Length(), 1.0f + 1e-5f);
    }
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace isles
