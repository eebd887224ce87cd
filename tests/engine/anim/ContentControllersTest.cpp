#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerParser.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;
using ::testing::UnorderedElementsAreArray;

// The test data folder is tests/data in the source tree; content/ sits beside tests/.
const std::filesystem::path kAnimFolder =
    std::filesystem::path(ISLES_TEST_DATA_DIR).parent_path().parent_path() / "content" / "anim";

std::shared_ptr<const AnimatorController> Load(const std::string& name) {
    auto result = LoadAnimatorControllerFile(kAnimFolder / (name + ".json"), "anim/" + name + ".json");
    EXPECT_TRUE(result.Ok()) << result.Message();
    return result ? result.Value() : nullptr;
}

std::vector<std::string> Parameters(const AnimatorController& controller, AnimatorParameterType type) {
    std::vector<std::string> names;
    for (const AnimatorParameter& parameter : controller.parameters) {
        if (parameter.type == type) {
            names.push_back(parameter.name);
        }
    }
    return names;
}

std::vector<std::string> EventMethods(const AnimatorController& controller) {
    std::vector<std::string> methods;
    for (const AnimatorState& state : controller.states) {
        for (const AnimationEvent& event : state.events) {
            if (std::find(methods.begin(), methods.end(), event.method) == methods.end()) {
                methods.push_back(event.method);
            }
        }
    }
    return methods;
}

TEST(ContentControllersTest, EveryControllerFileLoads) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kAnimFolder)) {
        if (entry.path().extension() == ".json") {
            ++files;
            auto result = LoadAnimatorControllerFile(entry.path());
            EXPECT_TRUE(result.Ok()) << result.Message();
        }
    }
    EXPECT_GE(files, 5);
}

TEST(ContentControllersTest, ControllersOfferTheParametersAndEventsTheGameUses) {
    struct Expected {
        const char* file;
        std::vector<std::string> floats;
        std::vector<std::string> triggers;
        std::vector<std::string> events;
    };
    const Expected expected[] = {
        {"Player",
         {"Blend", "FlyBlend"},
         {"Attack", "ForceIdle", "Flip", "Float", "Land", "Win"},
         {"Attack"}},
        {"Enemy", {}, {"Attack", "Die1", "Die2", "Die3", "Walking", "Idle"}, {"AttackByCast"}},
        {"Dragon",
         {},
         {"Attack", "Idle", "Die"},
         {"TriggerFire", "AttackByCast", "StopTriggerFire", "TriggerHaptic"}},
        {"Princess", {}, {"Dance"}, {}},
        {"TutorialHand", {}, {}, {}},
    };
    for (const Expected& e : expected) {
        std::shared_ptr<const AnimatorController> controller = Load(e.file);
        ASSERT_TRUE(controller) << e.file;
        EXPECT_THAT(Parameters(*controller, AnimatorParameterType::Float),
                    UnorderedElementsAreArray(e.floats))
            << e.file;
        EXPECT_THAT(Parameters(*controller, AnimatorParameterType::Trigger),
                    UnorderedElementsAreArray(e.triggers))
            << e.file;
        EXPECT_THAT(EventMethods(*controller), UnorderedElementsAreArray(e.events)) << e.file;
    }
}

// Counts the calls the content's events make.
class ContentEventCounter : public Component {
public:
    static void Describe(ClassInfo<ContentEventCounter>& c) {
        c.Base<Component>();
        c.Method("Attack", &ContentEventCounter::Attack);
        c.Method("AttackByCast", &ContentEventCounter::AttackByCast);
    }
    void Attack() { ++attacks; }
    void AttackByCast() { ++casts; }
    int attacks = 0;
    int casts = 0;
};

class ContentControllerPlayTest : public ::testing::Test {
protected:
    Animator* Make(const std::string& file) {
        GameObject* object = t.Create(file);
        counter = object->AddComponent<ContentEventCounter>();
        auto* animator = object->AddComponent<Animator>();
        animator->SetController(Load(file));
        return animator;
    }
    static std::string State(const Animator& animator) { return animator.CurrentStateInfo().state->name; }

    TestWorld t;
    ContentEventCounter* counter = nullptr;
};

TEST_F(ContentControllerPlayTest, PlayerSwingsWhileAttackIsSetAndHitsOncePerSwing) {
    Animator* animator = Make("Player");
    animator->SetTrigger("Attack");
    t.Seconds(0.75f);
    EXPECT_EQ(counter->attacks, 1);
    // The target search sets the trigger again during the swing: a second swing follows.
    animator->SetTrigger("Attack");
    t.Seconds(0.8f);
    EXPECT_EQ(counter->attacks, 2);
    t.Seconds(1.0f);
    EXPECT_EQ(counter->attacks, 2);
    EXPECT_EQ(State(*animator), "Movement");
}

TEST_F(ContentControllerPlayTest, PlayerForceIdleReturnsAtOnceAndIsConsumedInMovement) {
    Animator* animator = Make("Player");
    animator->SetTrigger("Attack");
    t.Seconds(0.3f);
    ASSERT_EQ(State(*animator), "Attack");
    animator->ResetTrigger("Attack");
    animator->SetTrigger("ForceIdle");
    t.Frames(1);
    EXPECT_EQ(State(*animator), "Movement");
    EXPECT_FALSE(animator->IsInTransition());

    // Set while already moving, it must not linger and cut a later swing short.
    animator->SetTrigger("ForceIdle");
    t.Frames(1);
    EXPECT_FALSE(animator->GetBool("ForceIdle"));
    animator->SetTrigger("Attack");
    t.Seconds(0.3f);
    EXPECT_EQ(State(*animator), "Attack");
}

TEST_F(ContentControllerPlayTest, PlayerFlightSequence) {
    Animator* animator = Make("Player");
    animator->SetTrigger("Flip");
    t.Seconds(0.3f);
    EXPECT_EQ(State(*animator), "Flip");
    animator->SetTrigger("Float");
    t.Seconds(0.5f);
    EXPECT_EQ(State(*animator), "Fly");
    animator->SetTrigger("Land");
    t.Seconds(0.2f);
    EXPECT_EQ(State(*animator), "Land");
    t.Seconds(0.6f);
    EXPECT_EQ(State(*animator), "Movement");
}

TEST_F(ContentControllerPlayTest, EnemyStrikeLeavesNoStaleTriggerBehind) {
    Animator* animator = Make("Enemy");
    animator->SetTrigger("Walking");
    t.Seconds(0.5f);
    ASSERT_EQ(State(*animator), "Walk");
    // A strike: "Attack", then the stop sets "Idle"; two seconds later the chase sets "Walking".
    animator->SetTrigger("Attack");
    animator->SetTrigger("Idle");
    t.Seconds(2.0f);
    EXPECT_EQ(counter->casts, 1);
    EXPECT_EQ(State(*animator), "Idle");
    animator->SetTrigger("Walking");
    t.Seconds(1.0f);
    EXPECT_EQ(State(*animator), "Walk");
    EXPECT_FALSE(animator->GetBool("Idle"));
}

TEST_F(ContentControllerPlayTest, EnemyComesBackFromEachDeathOnRespawn) {
    for (const char* die : {"Die1", "Die2", "Die3"}) {
        Animator* animator = Make("Enemy");
        animator->SetTrigger(die);
        t.Seconds(2.0f);
        EXPECT_EQ(State(*animator), die);
        animator->SetTrigger("Walking");
        t.Frames(2);
        EXPECT_EQ(State(*animator), "Walk") << die;
    }
}

}  // namespace
}  // namespace isles
