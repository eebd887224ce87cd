#include <gmock/gmock.h>

#include <stdexcept>

#include "tests/engine/physics/PhysicsFixture.h"

namespace isles {
namespace {

using testing::ContactLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PhysicsTest;

class ContactTest : public PhysicsTest {
protected:
    void SetUp() override { physics.SetGravity({}); }

    // A body on "Ball" whose sphere collider sits on the child "Shape".
    Rigidbody* BallWithChildShape(Vec3 position) {
        GameObject* ball = t.Create("Ball");
        ball->GetTransform()->SetPosition(position);
        auto* body = ball->AddComponent<Rigidbody>();
        GameObject* shape = t.Create("Shape", ball->GetTransform());
        shape->AddComponent<SphereCollider>()->SetRadius(0.25f);
        return body;
    }
};

TEST_F(ContactTest, TriggerCallbacksReachBothSidesAndTheBodyInOrder) {
    Listen(StaticBox("A", {2, 0, 0}, Vec3::One(), true)->GetGameObject());
    Listen(StaticBox("B", {5, 0, 0}, Vec3::One(), true)->GetGameObject());
    Rigidbody* ball = BallWithChildShape({0, 0, 0});
    Listen(ball->GetGameObject());
    Listen(ball->GetGameObject()->GetTransform()->GetChild(0)->GetGameObject());
    ball->SetVelocity({10, 0, 0});
    Steps(60);
    EXPECT_THAT(calls, ElementsAre("A TriggerEnter Shape", "Shape TriggerEnter A", "Ball TriggerEnter A",
                                   "A TriggerExit Shape", "Shape TriggerExit A", "Ball TriggerExit A",
                                   "B TriggerEnter Shape", "Shape TriggerEnter B", "Ball TriggerEnter B",
                                   "B TriggerExit Shape", "Shape TriggerExit B", "Ball TriggerExit B"));
}

TEST_F(ContactTest, ContactsOfOneStepComeInTheOrderOfInstanceIds) {
    Listen(StaticBox("Zone", {0, 0, 0}, {4, 1, 4}, true)->GetGameObject());
    Rigidbody* older = Ball("Older", {1, 3, 0}, 0.25f);
    Rigidbody* newer = Ball("Newer", {-1, 3, 0}, 0.25f);
    Listen(older->GetGameObject());
    Listen(newer->GetGameObject());
    newer->SetVelocity({0, -10, 0});
    older->SetVelocity({0, -10, 0});
    Steps(15);
    EXPECT_THAT(calls, ElementsAre("Zone TriggerEnter Older", "Older TriggerEnter Zone",
                                   "Zone TriggerEnter Newer", "Newer TriggerEnter Zone"));
}

enum class Leave { DeactivateBody, DisableCollider, DestroyBody, DisableTrigger, DeactivateTrigger };

struct LeaveCase {
    Leave how;
    const char* name;
    friend void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }
};

class LeaveTest : public ContactTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, LeavingTheWorldSendsNoExitAndComingBackEntersAgain) {
    BoxCollider* zone = StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    Listen(zone->GetGameObject());
    Rigidbody* ball = Ball("Ball", {0, 0, 0}, 0.25f);
    Listen(ball->GetGameObject());
    Steps(2);
    ASSERT_THAT(calls, ElementsAre("Zone TriggerEnter Ball", "Ball TriggerEnter Zone"));
    calls.clear();
    switch (GetParam().how) {
        case Leave::DeactivateBody:
            ball->GetGameObject()->SetActive(false);
            break;
        case Leave::DisableCollider:
            ball->GetComponent<SphereCollider>()->SetEnabled(false);
            break;
        case Leave::DestroyBody:
            Destroy(ball->GetGameObject());
            break;
        case Leave::DisableTrigger:
            zone->SetEnabled(false);
            break;
        case Leave::DeactivateTrigger:
            zone->GetGameObject()->SetActive(false);
            break;
    }
    Steps(3);
    EXPECT_THAT(calls, IsEmpty());
    if (GetParam().how == Leave::DestroyBody) {
        return;
    }
    ball->GetGameObject()->SetActive(true);
    ball->GetComponent<SphereCollider>()->SetEnabled(true);
    zone->GetGameObject()->SetActive(true);
    zone->SetEnabled(true);
    Steps(2);
    EXPECT_THAT(calls, ElementsAre("Zone TriggerEnter Ball", "Ball TriggerEnter Zone"));
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         ::testing::Values(LeaveCase{Leave::DeactivateBody, "DeactivateBody"},
                                           LeaveCase{Leave::DisableCollider, "DisableCollider"},
                                           LeaveCase{Leave::DestroyBody, "DestroyBody"},
                                           LeaveCase{Leave::DisableTrigger, "DisableTrigger"},
                                           LeaveCase{Leave::DeactivateTrigger, "DeactivateTrigger"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sends whatever enters it away, like a zone that returns pieces to their pool.
class Swallow : public Component {
public:
    static void Describe(ClassInfo<Swallow>& c) { c.Base<Component>(); }
    void OnTriggerEnter(Collider& other) override { other.GetGameObject()->SetActive(false); }
};

TEST_F(ContactTest, AColliderDeactivatedByACallbackHearsNothingMore) {
    BoxCollider* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone->GetGameObject()->AddComponent<Swallow>();
    Rigidbody* ball = Ball("Ball", {0, 3, 0}, 0.25f);
    Listen(ball->GetGameObject());
    ball->SetVelocity({0, -10, 0});
    Steps(20);
    EXPECT_FALSE(ball->GetGameObject()->ActiveSelf());
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(ContactTest, StaticCollidersNeverReportButKinematicBodiesMeetTriggers) {
    Listen(StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true)->GetGameObject());
    Listen(StaticBox("Wall", {0, 0, 0}, {1, 1, 1})->GetGameObject());
    Steps(2);
    EXPECT_THAT(calls, IsEmpty());
    Rigidbody* mover = Crate("Mover", {5, 0, 0}, {0.5f, 0.5f, 0.5f});
    mover->SetIsKinematic(true);
    Listen(mover->GetGameObject());
    for (int i = 0; i < 10; ++i) {
        mover->MovePosition(mover->Position() - Vec3{0.5f, 0, 0});
        Steps(1);
    }
    // The kinematic crate passes into the zone and into the wall: only the zone reports.
    EXPECT_THAT(calls, ElementsAre("Zone TriggerEnter Mover", "Mover TriggerEnter Zone"));
}

TEST_F(ContactTest, ABodysTriggerMeetsOtherBodiesButNeverItsOwnSolids) {
    // A crate with a wide trigger on a child, all on the default layer: the trigger overlaps
    // its own box from the start and the ball only later.
    Rigidbody* crate = Crate("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    GameObject* reach = t.Create("Reach", crate->GetTransform());
    auto* sphere = reach->AddComponent<SphereCollider>();
    sphere->SetRadius(2.0f);
    sphere->SetIsTrigger(true);
    Listen(reach);
    Rigidbody* ball = Ball("Ball", {6, 0, 0}, 0.25f);
    Steps(2);
    EXPECT_THAT(calls, IsEmpty());
    ball->SetVelocity({-10, 0, 0});
    Steps(30);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "Reach TriggerEnter Ball");
    for (const std::string& call : calls) {
        EXPECT_EQ(call.find("Crate"), std::string::npos) << call;
    }
}

// Bodies whose shapes are compounds: a box off its centre (one part), or two boxes on child
// objects. Each rests on what is below it, then rises by a hair, more than the contact offset and
// less than Bullet keeps contact points for: the contacts end there and then. Over a mesh Bullet
// keeps the pair of each part and its emptied manifold.
enum class Build { OffCentreOnOffCentre, TwoPartsOnGround, TwoPartsOnMesh, TwoPartsOnSlope };

std::string BuildName(const ::testing::TestParamInfo<Build>& info) {
    switch (info.param) {
        case Build::OffCentreOnOffCentre:
            return "OffCentreOnOffCentre";
        case Build::TwoPartsOnGround:
            return "TwoPartsOnGround";
        case Build::TwoPartsOnMesh:
            return "TwoPartsOnMesh";
        case Build::TwoPartsOnSlope:
            return "TwoPartsOnSlope";
    }
    return "Unknown";
}

class CompoundContactTest : public ContactTest, public ::testing::WithParamInterface<Build> {
protected:
    // A body at rest on the top face at y = bottom, or on a face through the origin that faces up
    // along `up`.
    Rigidbody* Body(const std::string& name, float bottom, bool twoParts, Vec3 up = Vec3::Up()) {
        GameObject* object = t.Create(name);
        auto* body = object->AddComponent<Rigidbody>();
        if (twoParts) {
            object->GetTransform()->SetPositionAndRotation(up * 0.5f + Vec3{0, bottom, 0},
                                                           Quat::FromToRotation(Vec3::Up(), up));
            for (float x : {-0.6f, 0.6f}) {
                GameObject* part = t.Create(x < 0 ? "Left" : "Right", object->GetTransform());
                part->GetTransform()->SetLocalPosition({x, 0, 0});
                part->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
            }
        } else {
            object->GetTransform()->SetPosition({0, bottom + 0.25f, 0});
            auto* box = object->AddComponent<BoxCollider>();
            box->SetSize({1, 1, 1});
            box->SetCenter({0, 0.25f, 0});
        }
        return body;
    }
    // A flat square of two triangles facing up, its top at y = 0.
    void MeshGround() {
        GameObject* object = t.Create("Ground");
        object->AddComponent<MeshCollider>()->SetMesh(
            {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 3, 2, 0, 2, 1});
    }
};

TEST_P(CompoundContactTest, ContactsBeginAtRestAndEndWhenTheBodyRisesOffWhatHeldIt) {
    Rigidbody* top = nullptr;
    std::vector<std::string> enters;
    // Up the slope's face; the boxes' bounds still overlap once the body has risen off it.
    Vec3 up = Vec3{-0.5f, 1.0f, 0.0f}.Normalized();
    Vec3 rise{0, 0.75f, 0};
    if (GetParam() == Build::TwoPartsOnSlope) {
        GameObject* slope = t.Create("Ground");
        slope->GetTransform()->SetPositionAndRotation(up * -0.5f, Quat::FromToRotation(Vec3::Up(), up));
        slope->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        top = Body("Pair", 0.0f, true, up);
        enters = {"Pair CollisionEnter Ground", "Pair CollisionEnter Ground"};
        rise = up * 0.75f;
    } else if (GetParam() == Build::OffCentreOnOffCentre) {
        Ground();
        Body("Lower", 0.0f, false);
        top = Body("Upper", 1.0f, false);
        enters = {"Upper CollisionEnter Lower"};
    } else {
        GetParam() == Build::TwoPartsOnMesh ? MeshGround() : static_cast<void>(Ground());
        top = Body("Pair", 0.0f, true);
        enters = {"Pair CollisionEnter Ground", "Pair CollisionEnter Ground"};
    }
    Listen(top->GetGameObject());
    Steps(30);
    EXPECT_EQ(calls, enters);
    calls.clear();
    // 1.5 cm in one step.
    top->SetVelocity(rise);
    Steps(1);
    top->SetVelocity({});
    Steps(2);
    ASSERT_EQ(calls.size(), enters.size());
    for (const std::string& call : calls) {
        EXPECT_NE(call.find("CollisionExit"), std::string::npos) << call;
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, CompoundContactTest,
                         ::testing::Values(Build::OffCentreOnOffCentre, Build::TwoPartsOnGround,
                                           Build::TwoPartsOnMesh, Build::TwoPartsOnSlope),
                         BuildName);

TEST_F(ContactTest, CollisionCallbacksDescribeTheContactFromEachSide) {
    physics.SetGravity({0, -9.81f, 0});
    ContactLog* ground = Listen(Ground()->GetGameObject());
    Rigidbody* ball = Ball("Ball", {0, 1.5f, 0});
    ContactLog* ballLog = Listen(ball->GetGameObject());
    Steps(40);
    ASSERT_THAT(calls, ElementsAre("Ground CollisionEnter Ball", "Ball CollisionEnter Ground"));
    const Collision& hit = ballLog->lastEnter;
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Ground");
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.Normal().y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_EQ(hit.contacts[0].thisCollider, ball->GetComponent<SphereCollider>());
    // The ground sees the ball coming down towards it; the ball sees the ground coming up.
    EXPECT_GT(hit.relativeVelocity.y, 3.0f);
    EXPECT_EQ(ground->lastEnter.rigidbody, ball);
    EXPECT_NEAR(ground->lastEnter.Normal().y, -1.0f, 1e-3f);
    EXPECT_LT(ground->lastEnter.relativeVelocity.y, -3.0f);
    calls.clear();
    ball->GetTransform()->SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_THAT(calls, ElementsAre("Ground CollisionExit Ball", "Ball CollisionExit Ground"));
}

// Fails in every contact callback.
class Faulty : public Component {
public:
    static void Describe(ClassInfo<Faulty>& c) { c.Base<Component>(); }
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("broken handler"); }
};

TEST_F(ContactTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true)->GetGameObject();
    zone->AddComponent<Faulty>();
    Listen(zone);
    Ball("Ball", {0, 0, 0}, 0.25f);
    Steps(1);
    EXPECT_THAT(calls, ElementsAre("Zone TriggerEnter Ball"));
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Faulty.OnTriggerEnter on 'Zone' failed: broken handler"));
}

}  // namespace
}  // namespace isles
