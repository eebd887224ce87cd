#include <gtest/gtest.h>

#include "engine/tween/CatmullRomPath.h"

namespace isles {
namespace {

// The fraction of the curve's length at which the curve is nearest to point.
float NearestFraction(const CatmullRomPath& path, Vec3 point, float* distance) {
    float best = 0.0f;
    *distance = 1e9f;
    for (int i = 0; i <= 10000; ++i) {
        float fraction = static_cast<float>(i) / 10000.0f;
        float d = Vec3::Distance(path.PointAt(fraction), point);
        if (d < *distance) {
            *distance = d;
            best = fraction;
        }
    }
    return best;
}

TEST(CatmullRomPathTest, PassesThroughEveryPointInOrder) {
    const Vec3 points[] = {{10, 0, 0}, {10, 4, 6}, {10, 8, 12}, {0, 3, 20}};
    CatmullRomPath path;
    path.Build(points, 10);
    EXPECT_EQ(path.PointAt(0.0f), points[0]);
    EXPECT_LT(Vec3::Distance(path.PointAt(1.0f), points[3]), 1e-4f);
    float previous = -1.0f;
    for (const Vec3& point : points) {
        float distance;
        float fraction = NearestFraction(path, point, &distance);
        EXPECT_LT(distance, 0.01f) << point;
        EXPECT_GT(fraction, previous) << point;
        previous = fraction;
    }
}

TEST(CatmullRomPathTest, EqualFractionsCoverEqualLengthsOfCurve) {
    // Segments of uneven length: travelled by parameter, each would take the same time.
    const Vec3 points[] = {{0, 0, 0}, {3, 1, 0}, {12, 3, 4}, {18, 0, 2}};
    CatmullRomPath path;
    path.Build(points, 10);
    const int steps = 50;
    float expected = path.Length() / steps;
    for (int i = 0; i < steps; ++i) {
        float step = Vec3::Distance(path.PointAt(static_cast<float>(i) / steps),
                                    path.PointAt(static_cast<float>(i + 1) / steps));
        EXPECT_NEAR(step, expected, expected * 0.05f) << i;
    }
}

TEST(CatmullRomPathTest, StraightPointsMakeAStraightLine) {
    const Vec3 points[] = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    CatmullRomPath path;
    path.Build(points, 4);
    EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
    EXPECT_LT(Vec3::Distance(path.PointAt(0.3f), {3, 0, 0}), 1e-4f);
}

TEST(CatmullRomPathTest, DegenerateCurvesStayOnTheirPoint) {
    CatmullRomPath path;
    const Vec3 one[] = {{1, 2, 3}};
    path.Build(one);
    EXPECT_EQ(path.PointAt(0.5f), Vec3(1, 2, 3));
    const Vec3 same[] = {{1, 2, 3}, {1, 2, 3}};
    path.Build(same);
    EXPECT_EQ(path.Length(), 0.0f);
    EXPECT_EQ(path.PointAt(0.7f), Vec3(1, 2, 3));
    path.Build({});
    EXPECT_EQ(path.PointAt(0.5f), Vec3::Zero());
}

}  // namespace
}  // namespace isles
