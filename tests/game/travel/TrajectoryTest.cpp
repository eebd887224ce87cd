#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/editor/Gizmos.h"
#include "game/GameClasses.h"
#include "game/travel/Trajectory.h"
#include "tests/support/EditorFields.h"
#include "tests/support/MathExpect.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::SetField;
using testing::VecNear;

class TrajectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameClasses();
        cannon = t.Create("Cannon");
        island = t.Create("Island");
        island->GetTransform()->SetPosition({20, 0, 0});
        trajectory = cannon->AddComponent<Trajectory>();
        trajectory->SetTarget(island->GetTransform());
    }

    testing::TestWorld t;
    GameObject* cannon = nullptr;
    GameObject* island = nullptr;
    Trajectory* trajectory = nullptr;
};

TEST_F(TrajectoryTest, WithoutATargetThereIsNoPathAndNothingIsDrawn) {
    trajectory->SetTarget(nullptr);
    EXPECT_FALSE(trajectory->GetPath({0, 0, 0}, {20, 0, 0}).has_value());
    GizmoList gizmos;
    trajectory->DrawGizmos(gizmos, true);
    EXPECT_TRUE(gizmos.Lines().empty());
}

TEST_F(TrajectoryTest, TheDefaultArcRisesByTheMidpointsDistanceFromTheOrigin) {
    std::vector<Vec3> path = *trajectory->GetPath({0, 0, 0}, {20, 0, 0});
    // Midpoint (10, 0, 0), 10 from the origin: lift |(100 - 10) * 0.5| = 45, inner points halfway up.
    EXPECT_TRUE(VecNear(trajectory->GetMiddle(), {5, 22.5f, 0}));
    EXPECT_EQ(trajectory->GetDefinition(), 100.0f);
    ASSERT_EQ(path.size(), 102u);
    EXPECT_TRUE(VecNear(path.front(), {0, 0, 0}));
    // The peak, three quarters of the inner points' height, at t = 0.5.
    EXPECT_TRUE(VecNear(path[50], {10, 16.875f, 0}, 1e-3f));
    // The last sample falls just short of t = 1; the end point follows it.
    EXPECT_LT(path[100].x, 20.0f);
    EXPECT_TRUE(VecNear(path[100], {20, 0, 0}, 0.05f));
    EXPECT_EQ(path.back(), (Vec3{20, 0, 0}));
}

TEST_F(TrajectoryTest, TheLiftAndTheInnerPointsFollowTheEditorValues) {
    struct Case {
        const char* what;
        float height;
        float bezier;
        Vec3 from;
        Vec3 to;
        Vec3 middle;
    };
    const Case cases[] = {
        // Midpoint (210, 0, 0) lies beyond the 100 range: |(100 - 210) * 0.5| = 55, still upward.
        {"midpoint beyond the range", 0.5f, 0.5f, {200, 0, 0}, {220, 0, 0}, {205, 27.5f, 0}},
        // Both inner points on the lifted midpoint (10, 45, 0).
        {"bezier 1", 0.5f, 1.0f, {0, 0, 0}, {20, 0, 0}, {10, 45, 0}},
        // Out of range, clamped to 1.
        {"bezier above 1", 0.5f, 3.0f, {0, 0, 0}, {20, 0, 0}, {10, 45, 0}},
        {"bezier below 0", 0.5f, -1.0f, {0, 0, 0}, {20, 0, 0}, {0, 0, 0}},
        // Midpoint (0, 2, 6), sqrt(40) from the origin: lift (100 - 6.3246) * 0.25 = 23.419.
        {"height 0.25, raised end", 0.25f, 0.5f, {0, 0, 0}, {0, 4, 12}, {0, 12.7094f, 3}},
    };
    for (const Case& c : cases) {
        SetField(*trajectory, "_height", c.height);
        SetField(*trajectory, "_bezier", c.bezier);
        std::vector<Vec3> path = *trajectory->GetPath(c.from, c.to);
        EXPECT_TRUE(VecNear(trajectory->GetMiddle(), c.middle, 1e-3f)) << c.what;
        EXPECT_EQ(path.front(), c.from) << c.what;
        EXPECT_EQ(path.back(), c.to) << c.what;
    }
}

TEST_F(TrajectoryTest, TheSamplesPerSegmentRoundHalvesToEvenAndScaleWithTheDensity) {
    struct Case {
        float speed;
        float definition;
    };
    // 112.5 and 137.5 are exact in binary: the halves go to the even neighbour.
    const Case cases[] = {{1.0f, 100}, {2.0f, 200}, {1.125f, 112}, {1.375f, 138}, {1.004f, 100}};
    for (const Case& c : cases) {
        SetField(*trajectory, "_speed", c.speed);
        trajectory->GetPath({0, 0, 0}, {20, 0, 0});
        EXPECT_EQ(trajectory->GetDefinition(), c.definition) << c.speed;
    }
    // Density 2: 200 per segment times 2 again, 400 steps of 1/400.
    SetField(*trajectory, "_speed", 2.0f);
    EXPECT_EQ(trajectory->GetPath({0, 0, 0}, {20, 0, 0})->size(), 402u);
}

TEST(TrajectoryBezierTest, TheParameterStepsInSinglePrecision) {
    const std::vector<Vec3> segment{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    struct Case {
        float definition;
        std::size_t samples;
    };
    // The accumulated step overshoots 1 for 25 and falls short of it for 50, 100 and 200.
    const Case cases[] = {{25, 25}, {50, 51}, {100, 101}, {200, 201}, {1, 2}};
    for (const Case& c : cases) {
        std::vector<Vec3> points = Trajectory::Bezier(segment, c.definition);
        ASSERT_EQ(points.size(), c.samples + 1) << c.definition;
        EXPECT_EQ(points.front(), segment.front());
        EXPECT_EQ(points.back(), segment.back());
    }
}

TEST(TrajectoryBezierTest, ConsecutiveSegmentsShareTheirEnds) {
    const std::vector<Vec3> points{{0, 0, 0},  {0, 1, 0},  {1, 1, 0}, {1, 0, 0},
                                   {2, -1, 0}, {3, -1, 0}, {3, 0, 0}};
    std::vector<Vec3> samples = Trajectory::Bezier(points, 4);
    // Two segments of t = 0, 0.25, 0.5, 0.75, 1 each, then the last point.
    ASSERT_EQ(samples.size(), 11u);
    EXPECT_TRUE(VecNear(samples[2], {0.5f, 0.75f, 0}));
    EXPECT_TRUE(VecNear(samples[4], {1, 0, 0}));
    EXPECT_TRUE(VecNear(samples[5], {1, 0, 0}));
    EXPECT_TRUE(VecNear(samples[7], {2.375f, -0.75f, 0}));
    EXPECT_EQ(samples.back(), (Vec3{3, 0, 0}));
    // Points left over after the last whole segment are only the end point's company.
    EXPECT_EQ(Trajectory::Bezier(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}}, 10).size(), 1u);
}

TEST(TrajectoryBezierTest, ADensityThatCannotAdvanceGivesTheSegmentsStartAndTheEnd) {
    const std::vector<Vec3> segment{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    for (float definition : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN()}) {
        std::vector<Vec3> points = Trajectory::Bezier(segment, definition);
        ASSERT_EQ(points.size(), 2u) << definition;
        EXPECT_EQ(points.front(), segment.front()) << definition;
        EXPECT_EQ(points.back(), segment.back()) << definition;
    }
}

TEST_F(TrajectoryTest, ADensityOutsideItsRangeIsHeldToItAndReported) {
    struct Case {
        float speed;
        float definition;
    };
    // 0 would sample nothing and 1000 a hundred million points a frame in the inspector.
    const Case cases[] = {{0.0f, 100}, {0.5f, 100}, {-3.0f, 100}, {1000.0f, 10000}};
    for (const Case& c : cases) {
        SetField(*trajectory, "_speed", c.speed);
        t.log.Clear();
        trajectory->Start();
        EXPECT_TRUE(t.log.Contains(LogLevel::Error, "_speed")) << c.speed;
        trajectory->GetPath({0, 0, 0}, {20, 0, 0});
        EXPECT_EQ(trajectory->GetDefinition(), c.definition) << c.speed;
    }
}

TEST_F(TrajectoryTest, TheSelectedCannonDrawsItsArcToTheTarget) {
    cannon->GetTransform()->SetPosition({0, 2, 0});
    GizmoList gizmos;
    trajectory->DrawGizmos(gizmos, false);
    EXPECT_TRUE(gizmos.Lines().empty());
    trajectory->DrawGizmos(gizmos, true);
    std::vector<Vec3> path = *trajectory->GetPath({0, 2, 0}, {20, 0, 0});
    ASSERT_EQ(gizmos.Lines().size(), path.size() - 1);
    EXPECT_EQ(gizmos.Lines().front().a, (Vec3{0, 2, 0}));
    EXPECT_EQ(gizmos.Lines()[49].b, path[50]);
    EXPECT_EQ(gizmos.Lines().back().b, (Vec3{20, 0, 0}));
}

}  // namespace
}  // namespace isles
