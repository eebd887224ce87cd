#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/StateHash.h"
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

// Every object's path and placement in scene order, and the clock.
std::uint64_t HashOf(World& world) {
    StateHash hash;
    hash.Mix(*world.ActiveScene());
    hash.Mix(world.GetTime().frameCount);
    hash.MixRounded(world.GetTime().time);
    return hash.Value();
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

namespace isles {
namespace {

std::uint64_t HashOfJson(const nlohmann::json& value) {
    StateHash hash;
    hash.Mix(value);
    return hash.Value();
}

// Values that play cannot tell apart hash the same; values it can, differ.
TEST(DeterminismTest, StateHashIgnoresNoiseAndOrderButSeesPlay) {
    auto hashOf = [](Vec3 v, Quat q) {
        StateHash hash;
        hash.Mix(v);
        hash.Mix(q);
        return hash.Value();
    };
    const Vec3 at{1.25f, 0.5f, -3.0f};
    const Quat turn = Quat::Euler(0, 30, 0);
    const std::uint64_t base = hashOf(at, turn);
    EXPECT_EQ(hashOf(at + Vec3{1e-5f, -1e-5f, 1e-5f}, turn), base);
    EXPECT_EQ(hashOf(at, Quat{-turn.x, -turn.y, -turn.z, -turn.w}), base);
    EXPECT_NE(hashOf(at + Vec3{0.01f, 0, 0}, turn), base);
    EXPECT_NE(hashOf(at, Quat::Euler(0, 31, 0)), base);

    // A summary built in another key order is the same state.
    nlohmann::json a = {{"level", 2}, {"wood", 5}, {"position", {1.0, 2.0}}};
    nlohmann::json b;
    b["position"] = {1.0000001, 2.0};
    b["wood"] = 5;
    b["level"] = 2;
    EXPECT_EQ(HashOfJson(a), HashOfJson(b));
    b["wood"] = 6;
    EXPECT_NE(HashOfJson(a), HashOfJson(b));
    // Kinds and lengths count: an empty list is not an empty object, "ab"+"c" is not "a"+"bc".
    EXPECT_NE(HashOfJson(nlohmann::json::array()), HashOfJson(nlohmann::json::object()));
    EXPECT_NE(HashOfJson({"ab", "c"}), HashOfJson({"a", "bc"}));
    EXPECT_NE(HashOfJson(1), HashOfJson("1"));
}

}  // namespace
}  // namespace isles
