#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ContentSetup.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/ScopedPrefs.h"
#include "game/GameClasses.h"
#include "game/resources/Collectable.h"
#include "game/resources/StackHandler.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::TestWorld;

// Writes the trigger calls an object receives, as "<object> <hook> <other object>".
class TriggerLog : public Component {
public:
    static void Describe(ClassInfo<TriggerLog>& c) { c.Base<Component>(); }
    std::vector<std::string>* calls = nullptr;
    void OnTriggerEnter(Collider& other) override { Add("enter", other); }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }

private:
    void Add(const char* hook, Collider& other) {
        calls->push_back(GetGameObject()->Name() + " " + hook + " " + other.GetGameObject()->Name());
    }
};

// The game's own content and piece prefabs, with the layer collisions of its build.json.
class PiecesOnTheGroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameClasses();
        ASSERT_TRUE(PlayContent(t.world, ISLES_CONTENT_DIR));
        library = t.world.GetSystem<ContentLibrary>();
    }
    void TearDown() override { t.world.Scenes().SetBuildList({}); }

    // An empty yard: a floor and nothing else.
    void OpenYard() {
        t.world.Scenes().SetBuildList({SceneEntry{"Yard", [](Scene&) { return true; }}});
        ASSERT_TRUE(t.world.Scenes().LoadSceneNow(0));
        GameObject* floor = t.Create("Floor");
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    }
    GameObject* Piece(const std::string& name, Vec3 position) {
        ContentErrors errors;
        PrefabRef prefab = library->Prefab("PieceWood.json", errors);
        EXPECT_TRUE(errors.Empty()) << ::testing::PrintToString(errors.Lines());
        GameObject* piece = prefab.Instantiate(position, Quat::Identity());
        piece->SetName(name);
        piece->AddComponent<TriggerLog>()->calls = &calls;
        return piece;
    }
    // A piece thrown onto the ground, as a hit throws one: it lies, and settles once still.
    StackableObject* Thrown(const std::string& name, Vec3 position) {
        auto* piece = Piece(name, position)->GetComponent<StackableObject>();
        piece->OnThrown();
        return piece;
    }
    // An upright dynamic body of the character's size and weight on the default layer, as the
    // character is, that cannot tip over.
    Rigidbody* Walker(const std::string& name, Vec3 position) {
        GameObject* walker = t.Create(name);
        walker->GetTransform()->SetPosition(position);
        walker->AddComponent<BoxCollider>()->SetSize({0.8f, 1.8f, 0.8f});
        auto* body = walker->AddComponent<Rigidbody>();
        body->SetConstraints(RigidbodyConstraints::FreezeRotation);
        return body;
    }
    static float Height(const StackableObject* piece) { return piece->GetTransform()->Position().y; }

    ScopedPrefs prefs;
    TestWorld t;
    ContentLibrary* library = nullptr;
    std::vector<std::string> calls;
};

TEST_F(PiecesOnTheGroundTest, PieceTriggersMeetABodyOnTheDefaultLayerButNeverOneAnother) {
    OpenYard();
    // Three pieces lying close enough for their trigger volumes to overlap one another.
    std::vector<GameObject*> pieces{Piece("A", {0, 0.3f, 0}), Piece("B", {0.8f, 0.3f, 0}),
                                    Piece("C", {0, 0.3f, 0.8f})};
    t.Seconds(3.0f);
    // The floor is on the default layer, as the islands are.
    std::sort(calls.begin(), calls.end());
    EXPECT_THAT(calls, ElementsAre("A enter Floor", "B enter Floor", "C enter Floor"));
    calls.clear();
    for (GameObject* piece : pieces) {
        EXPECT_TRUE(piece->GetComponent<Rigidbody>()->IsSleeping()) << piece->Name();
    }

    // By now the pieces rest; a body walking through still meets each of their triggers, and
    // leaving them is noticed too (it walks on well past their reach, pushing some along).
    GameObject* walker = t.Create("Walker");
    walker->GetTransform()->SetPosition({-8, 0.5f, 0.4f});
    walker->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* body = walker->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    for (int frame = 0; frame < 400; ++frame) {
        body->MovePosition(walker->GetTransform()->Position() + Vec3{0.05f, 0, 0});
        t.Frames(1);
    }
    std::vector<std::string> sorted = calls;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_THAT(sorted, ElementsAre("A enter Walker", "A exit Walker", "B enter Walker", "B exit Walker",
                                    "C enter Walker", "C exit Walker"));
}

// A piece that has come to rest leaves the simulation; one landing on it rests on it as on the
// ground, without waking it. When the piece below leaves, the one above falls again.
TEST_F(PiecesOnTheGroundTest, PiecesLandOnASettledPieceAndFallWhenItLeaves) {
    OpenYard();
    StackableObject* below = Thrown("Below", {0, 0.3f, 0});
    t.Seconds(1.5f);
    ASSERT_TRUE(below->IsSettled());
    const float floorHeight = Height(below);

    StackableObject* above = Thrown("Above", {0, 1.5f, 0});
    bool belowStayed = true;
    for (int frame = 0; frame < 90; ++frame) {
        t.Frames(1);
        belowStayed = belowStayed && below->IsSettled();
    }
    EXPECT_TRUE(belowStayed) << "the landing woke the piece below";
    EXPECT_TRUE(above->IsSettled());
    // On top of the piece below (0.26 high), not inside it.
    EXPECT_GT(Height(above), floorHeight + 0.2f);

    // Taken off the ground, as a stack takes a piece when its flight begins.
    below->EnableComponents(false);
    t.Frames(1);
    EXPECT_FALSE(above->IsSettled());
    t.Seconds(1.5f);
    EXPECT_NEAR(Height(above), floorHeight, 0.05f);
    EXPECT_TRUE(above->IsSettled());
    EXPECT_THAT(t.log.Texts(LogLevel::Error), IsEmpty());
}

// A body that is no piece (the character, an enemy) pushes settled pieces as it would any piece,
// and a settled piece still notices it coming through its trigger, once.
TEST_F(PiecesOnTheGroundTest, ABodyWakesSettledPiecesAndPushesThem) {
    OpenYard();
    // Two pieces in a row, lengthwise along the walker's path.
    StackableObject* front = Thrown("Front", {0, 0.3f, 0});
    StackableObject* back = Thrown("Back", {0.3f, 0.3f, 0});
    t.Seconds(1.5f);
    ASSERT_TRUE(front->IsSettled());
    ASSERT_TRUE(back->IsSettled());
    calls.clear();

    Rigidbody* walker = Walker("Walker", {-4, 0.9f, 0});
    for (int frame = 0; frame < 150; ++frame) {
        walker->SetVelocity({3, walker->Velocity().y, 0});
        t.Frames(1);
    }
    // Both shoved ahead of the walker, which has gone 7.5 units; it was never held up.
    EXPECT_GT(front->GetTransform()->Position().x, 1.0f);
    EXPECT_GT(back->GetTransform()->Position().x, 1.3f);
    EXPECT_GT(walker->GetTransform()->Position().x, 2.5f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Front enter Walker"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Back enter Walker"), 1);
    EXPECT_THAT(t.log.Texts(LogLevel::Error), IsEmpty());
}

// A piece resting on such a body stays in the simulation: the body may move off at any time. One
// resting on that piece may settle. Once the body has gone, the first falls, wakes the second on
// its way down, and both settle on the ground.
TEST_F(PiecesOnTheGroundTest, APieceHeldUpByABodyDoesNotSettleAndWakesThoseOnItWhenItFalls) {
    OpenYard();
    GameObject* crate = t.Create("Crate");
    crate->GetTransform()->SetPosition({0, 0.5f, 0});
    crate->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    crate->AddComponent<Rigidbody>()->SetMass(20.0f);
    StackableObject* onCrate = Thrown("OnCrate", {0, 1.2f, 0});
    StackableObject* onPiece = Thrown("OnPiece", {0, 1.6f, 0});
    t.Seconds(3.0f);
    ASSERT_GT(Height(onPiece), Height(onCrate) + 0.2f) << "the second piece did not land on the first";
    EXPECT_FALSE(onCrate->IsSettled());
    EXPECT_TRUE(onPiece->IsSettled());

    crate->SetActive(false);
    t.Seconds(3.0f);
    EXPECT_LT(Height(onCrate), 0.5f);
    EXPECT_LT(Height(onPiece), 0.8f) << "the second piece was left in the air";
    EXPECT_TRUE(onCrate->IsSettled());
    EXPECT_TRUE(onPiece->IsSettled());
}

TEST_F(PiecesOnTheGroundTest, TheBuildListSetsTheLayersThatNeverMeet) {
    PhysicsWorld& physics = PhysicsWorld::Of(t.world);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(11, 11));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(10, 11));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(8, 11));
    // Pieces still pile up, lie on the islands and meet the character.
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(10, 10));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 10));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(0, 11));
}

// On level 1 the character walks to the forest and chops: the pieces of the felled tree come down
// within its reach and all join its back, so none is left to hunt for. Chopping on with a full back
// throws pieces that wait near it, and they join as soon as there is room.
TEST_F(PiecesOnTheGroundTest, AFelledTreeFillsTheBackWithoutAHuntAndLeavesNothingOnTheGround) {
    Result<InputScript> script =
        InputScript::Load(std::filesystem::path(ISLES_TEST_DATA_DIR) / "app" / "chop.json");
    ASSERT_TRUE(script) << script.Message();
    ASSERT_TRUE(t.world.Scenes().LoadSceneNow(1));
    Input::Of(t.world).Play(script.Value());
    t.Seconds(8.0f);
    auto* stack = t.scene().FindObjectOfType<StackHandler>();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->CarriedCount(ResourceType::Wood), stack->ReturnResourceLimiter());
    EXPECT_EQ(StackableObject::LyingCount(), 0u);

    t.Seconds(8.0f);
    const std::size_t waiting = StackableObject::LyingCount();
    EXPECT_GT(waiting, 0u) << "the regrown tree was chopped on a full back";
    stack->IncreaseResourceLimiter(static_cast<int>(waiting));
    t.Seconds(1.5f);
    EXPECT_EQ(StackableObject::LyingCount(), 0u);
    EXPECT_EQ(stack->CarriedCount(ResourceType::Wood), stack->ReturnResourceLimiter());
}

// Ten minutes of game time on level 1: the character walks to the forest and keeps chopping,
// with a full stack for most of it. The pieces on the ground stay under their bound.
TEST_F(PiecesOnTheGroundTest, TenMinutesOfChoppingKeepThePiecesOnTheGroundBounded) {
    Result<InputScript> script =
        InputScript::Load(std::filesystem::path(ISLES_TEST_DATA_DIR) / "app" / "chop.json");
    ASSERT_TRUE(script) << script.Message();
    ASSERT_TRUE(t.world.Scenes().LoadSceneNow(1));
    Input::Of(t.world).Play(script.Value());
    std::size_t peak = 0;
    std::size_t peakInScene = 0;
    for (int second = 0; second < 600; ++second) {
        t.Seconds(1.0f);
        peak = std::max(peak, StackableObject::LyingCount());
        std::size_t inScene = 0;
        for (Collectable* piece : t.scene().FindObjectsOfType<Collectable>()) {
            inScene += piece->GetTransform()->Parent() == nullptr ? 1 : 0;
        }
        peakInScene = std::max(peakInScene, inScene);
    }
    auto* stack = t.scene().FindObjectOfType<StackHandler>();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->CarriedCount(ResourceType::Wood), stack->ReturnResourceLimiter());
    // The bound was reached, so it is what held the count.
    EXPECT_EQ(peak, StackableObject::kMaxLying);
    // Pieces off the list are off the ground too (a shrinking piece may still be there).
    EXPECT_LE(peakInScene, StackableObject::kMaxLying + 8);
    EXPECT_THAT(t.log.Texts(LogLevel::Error), IsEmpty());
}

}  // namespace
}  // namespace isles
