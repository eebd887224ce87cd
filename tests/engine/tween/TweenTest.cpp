#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/tween/Tweens.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using testing::TestWorld;

// A component with properties of each generic kind, as UI and effect components have them.
class TweenTestPanel : public Component {
public:
    static void Describe(ClassInfo<TweenTestPanel>& c) { c.Base<Component>(); }
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

    float alpha = 1.0f;
    Vec3 offset;
    Color tint = Color::White();
};

// Starts a linear move in its first Update, so during a frame rather than before one.
class TweenTestStarter : public Component {
public:
    static void Describe(ClassInfo<TweenTestStarter>& c) { c.Base<Component>(); }
    void Update() override {
        if (!tween.IsActive() && !started) {
            started = true;
            tween = Tweens::Move(GetTransform(), {60, 0, 0}, 1.0f).SetEase(Ease::Linear);
        }
    }
    bool started = false;
    Tween tween;
};

class TweenTest : public ::testing::Test {
protected:
    Transform* Make(const std::string& name, Vec3 position = {}) {
        Transform* transform = test.Create(name)->GetTransform();
        transform->SetPosition(position);
        return transform;
    }
    long long Frame() const { return test.world.GetTime().frameCount; }

    TestWorld test;
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_LT(Vec3::Distance(actual, expected), tolerance) << actual << " is not " << expected;
}

TEST(TweenTimingTest, PositionsFollowTheEaseAtChosenInstants) {
    struct Case {
        std::optional<Ease> ease;
        int frames;
        float x;
    };
    const Case cases[] = {
        {Ease::Linear, 15, 15.0f},      {Ease::Linear, 30, 30.0f}, {std::nullopt, 30, 45.0f},
        {Ease::OutQuad, 15, 26.25f},    {Ease::InQuad, 30, 15.0f}, {Ease::InOutCubic, 15, 3.75f},
        {Ease::OutBack, 30, 65.26185f}, {Ease::Linear, 60, 60.0f}, {Ease::OutBack, 90, 60.0f},
    };
    for (const Case& c : cases) {
        TestWorld test;
        Transform* transform = test.Create("Mover")->GetTransform();
        Tween tween = Tweens::Move(transform, {60, 0, 0}, 1.0f);
        if (c.ease) {
            tween.SetEase(*c.ease);
        }
        test.Frames(c.frames);
        EXPECT_NEAR(transform->Position().x, c.x, 1e-3f)
            << "ease " << (c.ease ? static_cast<int>(*c.ease) : -1) << " after " << c.frames << " frames";
    }
}

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesInTheNext) {
    Transform* before = Make("Before");
    Tweens::Move(before, {60, 0, 0}, 1.0f).SetEase(Ease::Linear);
    auto* starter = test.Create("Starter")->AddComponent<TweenTestStarter>();
    test.Frames(1);
    EXPECT_NEAR(before->Position().x, 1.0f, 1e-4f);
    EXPECT_EQ(starter->GetTransform()->Position().x, 0.0f);
    test.Frames(1);
    EXPECT_NEAR(starter->GetTransform()->Position().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, CompletesOnceOnTheFrameItsDurationRunsOut) {
    Transform* transform = Make("Mover");
    std::vector<long long> completions;
    Vec3 atCompletion;
    Tween tween = Tweens::Move(transform, {60, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        completions.push_back(Frame());
        atCompletion = transform->Position();
    });
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(tween.ElapsedPercentage(), 0.0f);
    test.Frames(45);
    EXPECT_NEAR(tween.ElapsedPercentage(), 0.75f, 1e-5f);
    test.Frames(14);
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(tween.IsActive());
    test.Frames(41);
    EXPECT_THAT(completions, ElementsAre(60));
    EXPECT_EQ(atCompletion, Vec3(60, 0, 0));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tween.ElapsedPercentage(), 0.0f);
}

TEST_F(TweenTest, ADelayHoldsTheTweenAndItsStartIsReadWhenTheDelayEnds) {
    Transform* transform = Make("Mover");
    int completions = 0;
    Tweens::Move(transform, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
        ++completions;
    });
    test.Frames(15);
    EXPECT_EQ(transform->Position(), Vec3::Zero());
    transform->SetPosition({4, 0, 0});
    test.Frames(45);
    ExpectNear(transform->Position(), {7, 0, 0});
    test.Frames(29);
    EXPECT_EQ(completions, 0);
    test.Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(transform->Position(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, PhysicsStepTweensMoveOnlyInPhysicsSteps) {
    Transform* transform = Make("Body");
    bool completedInStep = false;
    double completedAt = 0.0;
    Tweens::Move(transform, {50, 0, 0}, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(TweenUpdate::Physics)
        .OnComplete([&] {
            completedInStep = test.world.GetTime().inFixedStep;
            completedAt = test.world.GetTime().fixedTime;
        });
    test.Frames(1);  // 1/60 s: no physics step yet
    EXPECT_EQ(transform->Position().x, 0.0f);
    test.Frames(1);  // the first 0.02 s step
    EXPECT_NEAR(transform->Position().x, 1.0f, 1e-4f);
    test.Frames(58);
    EXPECT_TRUE(completedInStep);
    EXPECT_NEAR(completedAt, 1.0, 1e-6);
    EXPECT_EQ(transform->Position().x, 50.0f);
}

TEST_F(TweenTest, RotationsTurnTheShortestWay) {
    Transform* transform = Make("Turner");
    Tweens::Rotate(transform, Vec3{0, 270, 0}, 1.0f).SetEase(Ease::Linear);
    test.Frames(30);
    EXPECT_LT(Quat::Angle(transform->Rotation(), Quat::Euler(0, -45, 0)), 0.05f);

    // Any Euler target, however many turns it spells: the path is the one short arc.
    Transform* piece = Make("Piece");
    Quat start = Quat::Euler(10, 20, 30);
    piece->SetRotation(start);
    Quat end = Quat::Euler(-937, 712, 455);
    Tweens::Rotate(piece, Vec3{-937, 712, 455}, 1.0f).SetEase(Ease::Linear);
    test.Frames(30);
    EXPECT_NEAR(Quat::Angle(start, piece->Rotation()), Quat::Angle(start, end) / 2.0f, 0.05f);
    test.Frames(30);
    EXPECT_LT(Quat::Angle(piece->Rotation(), end), 0.01f);
}

TEST_F(TweenTest, LocalTweensWorkInTheParentsSpace) {
    Transform* parent = Make("Parent", {100, 0, 0});
    parent->SetRotation(Quat::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("Child");
    child->SetParent(parent, false);
    Transform* placed = Make("Placed");
    placed->SetParent(parent, false);
    Tweens::Move(placed, {5, 6, 7}, 0.5f);
    Tweens::MoveLocal(child, {1, 0, 0}, 0.5f);
    Tweens::RotateLocal(child, Quat::Euler(0, 0, 45), 0.5f);
    Tweens::Scale(child, {3, 3, 3}, 0.5f);
    test.Frames(30);
    EXPECT_EQ(child->LocalPosition(), Vec3(1, 0, 0));
    ExpectNear(child->Position(), parent->TransformPoint({1, 0, 0}));
    EXPECT_LT(Quat::Angle(child->LocalRotation(), Quat::Euler(0, 0, 45)), 0.01f);
    EXPECT_EQ(child->LocalScale(), Vec3(3, 3, 3));
    ExpectNear(placed->Position(), {5, 6, 7});
}

TEST_F(TweenTest, PathsRunThroughTheirWaypointsAtConstantSpeed) {
    Transform* transform = Make("Flyer", {10, 0, 0});
    const Vec3 waypoints[] = {{10, 4, 6}, {10, 8, 12}, {0, 8, 20}};
    Tweens::Path(transform, waypoints, 1.0f).SetEase(Ease::Linear);
    std::vector<Vec3> positions{transform->Position()};
    for (int i = 0; i < 60; ++i) {
        test.Frames(1);
        positions.push_back(transform->Position());
    }
    EXPECT_EQ(positions.back(), waypoints[2]);
    for (Vec3 waypoint : waypoints) {
        float nearest = 1e9f;
        for (Vec3 position : positions) {
            nearest = std::min(nearest, Vec3::Distance(position, waypoint));
        }
        // Frames are about 0.45 units apart along this curve.
        EXPECT_LT(nearest, 0.25f) << waypoint;
    }
    float first = Vec3::Distance(positions[0], positions[1]);
    for (std::size_t i = 1; i + 1 < positions.size(); ++i) {
        EXPECT_NEAR(Vec3::Distance(positions[i], positions[i + 1]), first, first * 0.06f) << i;
    }
}

TEST_F(TweenTest, AFirstWaypointOnTheStartIsNotRepeated) {
    Vec3 start{10, 4, 0};
    Transform* listed = Make("Listed", start);
    Transform* implied = Make("Implied", start);
    const Vec3 withStart[] = {start, {10, 6, 6}, {10, 12, 12}};
    Tweens::Path(listed, withStart, 0.8f);
    Tweens::Path(implied, std::span(withStart).subspan(1), 0.8f);
    for (int i = 0; i < 48; ++i) {
        test.Frames(1);
        ExpectNear(listed->Position(), implied->Position(), 1e-5f);
    }
    EXPECT_EQ(listed->Position(), Vec3(10, 12, 12));
}

TEST_F(TweenTest, LocalPathsAreInTheParentsSpace) {
    Transform* parent = Make("Player", {0, 10, 0});
    Transform* glow = Make("Glow");
    glow->SetParent(parent, false);
    const Vec3 waypoints[] = {{1.5f, 0, 0}, {0, 0.15f, 1.5f}, {-1.5f, 0.3f, 0}};
    std::vector<float> heights;
    Tweens::Path(glow, waypoints, 0.5f, PathSpace::Local);
    for (int i = 0; i < 30; ++i) {
        test.Frames(1);
        heights.push_back(glow->Position().y);
    }
    EXPECT_EQ(glow->LocalPosition(), waypoints[2]);
    for (float height : heights) {
        EXPECT_GT(height, 9.5f);
    }
}

TEST_F(TweenTest, KillStopsWithoutCompletingOrJumpsToTheEnd) {
    Transform* stopped = Make("Stopped");
    Transform* finished = Make("Finished");
    int stoppedCalls = 0;
    int finishedCalls = 0;
    Tween stop =
        Tweens::Move(stopped, {60, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++stoppedCalls; });
    Tween finish =
        Tweens::Move(finished, {60, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++finishedCalls; });
    test.Frames(30);
    stop.Kill();
    finish.Kill(true);
    EXPECT_EQ(finished->Position(), Vec3(60, 0, 0));
    EXPECT_EQ(finishedCalls, 1);
    test.Frames(60);
    EXPECT_NEAR(stopped->Position().x, 30.0f, 1e-3f);
    EXPECT_EQ(stoppedCalls, 0);
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_FALSE(stop.IsActive());
    EXPECT_FALSE(finish.IsActive());
}

TEST_F(TweenTest, KillAllEndsEveryTweenWithoutCompletingIt) {
    std::vector<Transform*> movers = {Make("A"), Make("B"), Make("C")};
    int completions = 0;
    for (Transform* mover : movers) {
        Tweens::Move(mover, {60, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    }
    test.Frames(10);
    Tweens::KillAll();
    Tweens::Move(movers[0], {0, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    test.Frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(movers[0]->Position(), Vec3::Zero());
    EXPECT_NEAR(movers[1]->Position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(movers[2]->Position().x, 10.0f, 1e-3f);
}

TEST_F(TweenTest, KillAllFromACallbackStopsTheRestOfTheStepButNotTweensMadeAfterIt) {
    Transform* arrow = Make("Arrow");
    Transform* bar = Make("Bar");
    Transform* barrel = Make("Barrel");
    Tween fade = Tweens::Move(bar, {60, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tween swing;
    Tweens::Move(arrow, {60, 0, 0}, 0.5f).OnComplete([&] {
        Tweens::KillAll();
        swing = Tweens::Move(barrel, {0, 30, 0}, 0.5f);
    });
    // The bar's tween was made first, so it moved in the frame of the callback too.
    Tween late = Tweens::Move(Make("Late"), {60, 0, 0}, 1.0f).SetEase(Ease::Linear);
    test.Frames(30);
    EXPECT_NEAR(bar->Position().x, 30.0f, 1e-3f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(late.IsActive());
    EXPECT_TRUE(swing.IsActive());
    EXPECT_EQ(barrel->Position(), Vec3::Zero());
    test.Frames(30);
    EXPECT_EQ(barrel->Position(), Vec3(0, 30, 0));
    EXPECT_NEAR(bar->Position().x, 30.0f, 1e-3f);
}

TEST_F(TweenTest, KillingATargetEndsOnlyItsTweens) {
    Transform* first = Make("First");
    Transform* second = Make("Second");
    int completions = 0;
    Tweens::Move(first, {10, 0, 0}, 1.0f);
    Tweens::Scale(first, {2, 2, 2}, 1.0f);
    Tween other = Tweens::Move(second, {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    test.Frames(6);
    Vec3 held = first->Position();
    EXPECT_EQ(Tweens::Kill(first), 2);
    EXPECT_TRUE(other.IsActive());
    test.Frames(6);
    EXPECT_EQ(first->Position(), held);
    EXPECT_EQ(Tweens::Kill(second, true), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(second->Position(), Vec3(10, 0, 0));
    EXPECT_EQ(Tweens::Kill(second), 0);
}

TEST_F(TweenTest, ATweenOfADestroyedTargetEndsSilently) {
    GameObject* piece = test.Create("Piece");
    auto* panel = test.Create("Panel")->AddComponent<TweenTestPanel>();
    int completions = 0;
    Tween move = Tweens::Move(piece->GetTransform(), {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Tween fade =
        Tweens::FloatTo(panel, &TweenTestPanel::Alpha, &TweenTestPanel::SetAlpha, 0.0f, 1.0f).OnComplete([&] {
            ++completions;
        });
    test.Frames(10);
    Destroy(piece);
    Destroy(panel);
    test.Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    test.Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(test.log.Count(LogLevel::Error), 0u);
}

// An object outside any scene, owned and deleted by game code.
class TweenTestAsset : public Object {
public:
    float value = 0.0f;
};

TEST_F(TweenTest, ATargetDeletedByACallbackIsNotWrittenLaterInTheSameStep) {
    auto asset = std::make_unique<TweenTestAsset>();
    int writesAfterDelete = 0;
    bool deleted = false;
    Tweens::Move(Make("Trigger"), {1, 0, 0}, 0.5f).OnComplete([&] {
        asset.reset();
        deleted = true;
    });
    Tweens::FloatTo(
        asset.get(), [](TweenTestAsset& a) { return a.value; },
        [&](TweenTestAsset& a, float v) {
            writesAfterDelete += deleted;
            a.value = v;
        },
        1.0f, 1.0f);
    test.Frames(60);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(writesAfterDelete, 0);
}

TEST_F(TweenTest, HandlesKnowTheirTweenIsGoneWhenItsRecordIsReused) {
    Transform* transform = Make("Mover");
    Tween first = Tweens::Move(transform, {1, 0, 0}, 0.1f);
    test.Frames(6);
    EXPECT_FALSE(first.IsActive());
    Tween second = Tweens::Move(transform, {2, 0, 0}, 0.1f);
    TweenEngine* engine = TweenEngine::Current();
    EXPECT_EQ(engine->PoolSize(), 1u);
    first.Kill();
    first.SetDelay(5.0f).OnComplete([] { FAIL() << "a stale handle reached a new tween"; });
    EXPECT_TRUE(second.IsActive());
    test.Frames(6);
    EXPECT_EQ(transform->Position(), Vec3(2, 0, 0));
    for (int i = 0; i < 100; ++i) {
        Tweens::Move(transform, {0, 0, 0}, 0.0f);
        test.Frames(1);
    }
    EXPECT_EQ(engine->PoolSize(), 1u);
}

TEST(TweenHandleTest, OutlivesItsWorld) {
    Tween tween;
    {
        TestWorld test;
        tween = Tweens::Move(test.Create("Mover")->GetTransform(), {1, 0, 0}, 1.0f);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true);
    EXPECT_EQ(tween.SetEase(Ease::Linear).ElapsedPercentage(), 0.0f);
}

TEST_F(TweenTest, GenericTweensDriveAnyPropertyFromItsCurrentValue) {
    auto* panel = test.Create("Panel")->AddComponent<TweenTestPanel>();
    panel->alpha = 0.2f;
    Tweens::FloatTo(panel, &TweenTestPanel::Alpha, &TweenTestPanel::SetAlpha, 1.0f, 0.5f)
        .SetEase(Ease::Linear);
    Tweens::VectorTo(
        panel, [](TweenTestPanel& p) { return p.offset; }, [](TweenTestPanel& p, Vec3 v) { p.offset = v; },
        Vec3{0, 4, 8}, 0.5f)
        .SetEase(Ease::Linear);
    Tweens::ColorTo(
        panel, [](TweenTestPanel& p) { return p.tint; }, [](TweenTestPanel& p, Color c) { p.tint = c; },
        Color(1, 1, 1, 0), 1.0f);
    test.Frames(15);
    EXPECT_NEAR(panel->alpha, 0.6f, 1e-5f);
    ExpectNear(panel->offset, {0, 2, 4});
    EXPECT_NEAR(panel->tint.a, 1.0f - EvaluateEase(Ease::OutQuad, 0.25f), 1e-5f);
    EXPECT_EQ(panel->tint.r, 1.0f);
    test.Frames(45);
    EXPECT_EQ(panel->alpha, 1.0f);
    EXPECT_EQ(panel->offset, Vec3(0, 4, 8));
    EXPECT_EQ(panel->tint, Color(1, 1, 1, 0));
}

TEST_F(TweenTest, ZeroDurationTweensLandAtTheirNextStep) {
    Transform* transform = Make("Piece");
    int completions = 0;
    Tweens::Move(transform, {3, 0, 0}, 0.0f).OnComplete([&] { ++completions; });
    Tweens::Rotate(transform, Vec3{0, 90, 0}, 0.01f);
    EXPECT_EQ(transform->Position(), Vec3::Zero());
    test.Frames(1);
    EXPECT_EQ(transform->Position(), Vec3(3, 0, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_LT(Quat::Angle(transform->Rotation(), Quat::Euler(0, 90, 0)), 0.01f);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheOtherTweensGoOn) {
    Transform* transform = Make("Mover");
    bool secondRan = false;
    Tweens::Move(transform, {1, 0, 0}, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::Scale(transform, {2, 2, 2}, 0.1f).OnComplete([&] { secondRan = true; });
    test.Frames(6);
    EXPECT_TRUE(test.log.Contains(LogLevel::Error, "A tween's completion callback failed: boom"));
    EXPECT_TRUE(secondRan);
}

TEST_F(TweenTest, AMissingTargetIsLoggedAndGivesAnEmptyHandle) {
    Tween tween = Tweens::Move(nullptr, {1, 0, 0}, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(test.log.Contains(LogLevel::Error, "A position tween without a target ignored"));
}

TEST_F(TweenTest, RunningTweensAllocateNothingPerFrame) {
    const Vec3 waypoints[] = {{1, 2, 3}, {4, 0, 6}, {0, 1, 9}};
    auto* panel = test.Create("Panel")->AddComponent<TweenTestPanel>();
    for (int i = 0; i < 40; ++i) {
        Transform* transform = Make("Mover" + std::to_string(i));
        Tweens::Move(transform, {10, 0, 0}, 5.0f);
        Tweens::Rotate(transform, Vec3{0, 90, 0}, 5.0f).SetUpdate(TweenUpdate::Physics);
        Tweens::Path(Make("Flyer" + std::to_string(i)), waypoints, 5.0f);
    }
    Tweens::FloatTo(panel, &TweenTestPanel::Alpha, &TweenTestPanel::SetAlpha, 0.0f, 5.0f);
    test.Frames(2);  // paths are measured when they start
    testing::AllocationCounter allocations;
    test.Frames(60);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(TweenEngine::Current()->ActiveCount(), 121u);
}

}  // namespace
}  // namespace isles
