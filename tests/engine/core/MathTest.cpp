#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Math.h"
#include "tests/support/MathExpect.h"

namespace isles {
namespace {

using testing::RotationError;
using testing::SameRotation;
using testing::VecNear;

TEST(Vec3Test, ArithmeticAndHelpers) {
    Vec3 a{1, 2, 3};
    Vec3 b{-2, 0.5f, 4};
    EXPECT_EQ(a + b, Vec3(-1, 2.5f, 7));
    EXPECT_EQ(a - b, Vec3(3, 1.5f, -1));
    EXPECT_EQ(2.0f * a, Vec3(2, 4, 6));
    EXPECT_EQ(a / 2.0f, Vec3(0.5f, 1, 1.5f));
    EXPECT_FLOAT_EQ(Vec3::Dot(a, b), -2 + 1 + 12);
    EXPECT_EQ(Vec3::Scale(a, b), Vec3(-2, 1, 12));
    // Right x Up is Forward: the axes form the basis every rotation below relies on.
    EXPECT_EQ(Vec3::Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
    EXPECT_EQ(Vec3::Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
    EXPECT_FLOAT_EQ(Vec3(3, 4, 0).Length(), 5.0f);
    EXPECT_TRUE(VecNear(Vec3(0, 3, 4).Normalized(), {0, 0.6f, 0.8f}));
    EXPECT_EQ(Vec3(1e-7f, 0, 0).Normalized(), Vec3::Zero());
    EXPECT_EQ(Vec3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vec3::Lerp(a, b, -1.0f), a);
    EXPECT_TRUE(VecNear(Vec3::LerpUnclamped({0, 0, 0}, {2, 0, 0}, 1.5f), {3, 0, 0}));
    EXPECT_TRUE(VecNear(Vec3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
    EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vec3(1, 0, 0));
    EXPECT_TRUE(VecNear(Vec3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
    EXPECT_TRUE(VecNear(Vec3::ClampLength({0, 6, 8}, 5), {0, 3, 4}));
    EXPECT_EQ(Vec3::ClampLength({0, 1, 0}, 5), Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(Vec3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(Vec2Test, ArithmeticAndHelpers) {
    Vec2 a{3, 4};
    EXPECT_EQ(a + Vec2(1, 1), Vec2(4, 5));
    EXPECT_EQ(-a, Vec2(-3, -4));
    EXPECT_FLOAT_EQ(a.Length(), 5.0f);
    EXPECT_FLOAT_EQ(Vec2::Dot(a, {2, -1}), 2.0f);
    EXPECT_EQ(Vec2().Normalized(), Vec2());
    EXPECT_FLOAT_EQ(Vec2::ClampLength(a, 2.5f).Length(), 2.5f);
    EXPECT_EQ(Vec2::Lerp({0, 0}, {4, 8}, 0.25f), Vec2(1, 2));
    EXPECT_FLOAT_EQ(Vec2::Distance({0, 0}, a), 5.0f);
}

struct AngleCase {
    Vec3 a;
    Vec3 b;
    float degrees;
};

TEST(Vec3Test, AngleBetweenDirections) {
    const std::vector<AngleCase> cases = {
        {{1, 0, 0}, {0, 0, 1}, 90}, {{1, 0, 0}, {5, 0, 0}, 0}, {{1, 0, 0}, {-2, 0, 0}, 180},
        {{1, 1, 0}, {1, 0, 0}, 45}, {{0, 0, 0}, {1, 0, 0}, 0}, {{0, 2, 0}, {0, -1, 1}, 135},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Vec3::Angle(c.a, c.b), c.degrees, 1e-3f) << c.a << " " << c.b;
    }
}

struct AxisCase {
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

// Each case pins one axis or the order z, then x, then y; swapping the order changes the result
// of the combined cases.
TEST(QuatTest, EulerTurnsAxesInOrderZThenXThenY) {
    const std::vector<AxisCase> cases = {
        {{0, 90, 0}, Vec3::Forward(), Vec3::Right()},  // heading: forward turns right
        {{0, -90, 0}, Vec3::Forward(), Vec3::Left()},
        {{90, 0, 0}, Vec3::Forward(), Vec3::Down()},  // pitch down
        {{0, 0, 90}, Vec3::Right(), Vec3::Up()},      // roll
        {{0, 180, 0}, Vec3::Right(), Vec3::Left()},
        {{90, 90, 0}, Vec3::Up(), Vec3::Right()},       // x then y (y then x gives forward)
        {{0, 90, 90}, Vec3::Forward(), Vec3::Right()},  // z then y (y then z gives up)
        {{90, 0, 90}, Vec3::Right(), Vec3::Forward()},  // z then x (x then z gives up)
        {{0, 450, 0}, Vec3::Forward(), Vec3::Right()},
        {{0, -270, 0}, Vec3::Forward(), Vec3::Right()},
    };
    for (const AxisCase& c : cases) {
        EXPECT_TRUE(VecNear(Quat::Euler(c.euler) * c.input, c.expected)) << "Euler " << c.euler;
    }
}

struct EulerRoundTrip {
    Vec3 input;
    // The angles expected back; only checked where the input is unambiguous (|x| < 90).
    bool exactAngles;
    Vec3 expected;
};

TEST(QuatTest, EulerAnglesRoundTrip) {
    const std::vector<EulerRoundTrip> cases = {
        {{0, 0, 0}, true, {0, 0, 0}},
        {{10, 20, 30}, true, {10, 20, 30}},
        {{-30, 400, -10}, true, {330, 40, 350}},
        {{45, -135, 720}, true, {45, 225, 0}},
        {{-89, 359, 1}, true, {271, 359, 1}},
        {{89.99f, 30, 40}, false, {}},
        {{90, 30, 40}, false, {}},
        {{-90, 30, 40}, false, {}},
        {{90, 0, 0}, true, {90, 0, 0}},
        {{270, 10, 0}, true, {270, 10, 0}},
        {{120, 10, 20}, false, {}},
        {{-200, -50, 1000}, false, {}},
        {{180, 180, 180}, false, {}},
    };
    for (const EulerRoundTrip& c : cases) {
        Quat q = Quat::Euler(c.input);
        Vec3 angles = q.EulerAngles();
        for (float a : {angles.x, angles.y, angles.z}) {
            EXPECT_GE(a, 0.0f) << c.input;
            EXPECT_LT(a, 360.0f) << c.input;
        }
        EXPECT_TRUE(SameRotation(Quat::Euler(angles), q)) << "input " << c.input;
        if (c.exactAngles) {
            EXPECT_TRUE(VecNear(angles, c.expected, 2e-3f)) << "input " << c.input;
        }
    }
}

// Close to x = +-90 the y and z read back are ill-conditioned on their own; the rotation they
// rebuild must still be the one that went in.
TEST(QuatTest, EulerAnglesRebuildTheRotationNearGimbalLock) {
    float worst = 0.0f;
    Vec3 worstInput;
    for (float offset : {-1.0f, -0.3f, -0.1f, -0.02f, -0.004f, 0.0f, 0.004f, 0.02f, 0.1f, 0.3f, 1.0f}) {
        for (float sign : {1.0f, -1.0f}) {
            for (float y = -180.0f; y < 180.0f; y += 23.7f) {
                for (float z = -180.0f; z < 180.0f; z += 31.3f) {
                    Vec3 input{sign * (90.0f + offset), y, z};
                    Quat q = Quat::Euler(input);
                    float error = RotationError(Quat::Euler(q.EulerAngles()), q);
                    if (error > worst) {
                        worst = error;
                        worstInput = input;
                    }
                }
            }
        }
    }
    EXPECT_LT(worst, 2e-5f) << "worst at Euler " << worstInput;
}

TEST(QuatTest, GimbalLockPutsTheFreeTurnOnY) {
    // At x = 90 only y - z matters; at x = -90 only y + z.
    EXPECT_TRUE(VecNear(Quat::Euler(90, 30, 40).EulerAngles(), {90, 350, 0}, 2e-3f));
    EXPECT_TRUE(VecNear(Quat::Euler(-90, 30, 40).EulerAngles(), {270, 70, 0}, 2e-3f));
}

TEST(QuatTest, LookRotationPointsForwardAndKeepsUpUp) {
    const std::vector<Vec3> directions = {{0, 0, 1},  {1, 0, 0},  {0, 0, -1}, {-1, 0, 0}, {1, 1, 1},
                                          {3, -2, 0}, {0, -5, 1}, {0, 1, 0},  {0, -1, 0}, {1e-3f, 1, 0}};
    for (Vec3 direction : directions) {
        Quat q = Quat::LookRotation(direction);
        Vec3 forward = q * Vec3::Forward();
        Vec3 up = q * Vec3::Up();
        Vec3 right = q * Vec3::Right();
        EXPECT_TRUE(VecNear(forward, direction.Normalized())) << direction;
        EXPECT_NEAR(up.Length(), 1.0f, 1e-5f) << direction;
        EXPECT_NEAR(Vec3::Dot(up, forward), 0.0f, 1e-5f) << direction;
        // Right stays level: the rotation has no roll.
        EXPECT_NEAR(right.y, 0.0f, 1e-5f) << direction;
        if (std::abs(direction.Normalized().y) < 0.999f) {
            EXPECT_GT(up.y, 0.0f) << direction;
        }
    }
    EXPECT_TRUE(SameRotation(Quat::LookRotation({1, 0, 0}), Quat::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quat::LookRotation({0, 0, 1}, {1, 0, 0}), Quat::Euler(0, 0, -90)));
    EXPECT_TRUE(SameRotation(Quat::LookRotation({0, 0, 0}), Quat::Identity()));
}

struct FromToCase {
    Vec3 from;
    Vec3 to;
};

TEST(QuatTest, FromToRotationTakesTheShortestTurn) {
    const std::vector<FromToCase> cases = {
        {{1, 0, 0}, {0, 1, 0}},       {{0, 0, 1}, {0, 0, 5}},  {{1, 0, 0}, {-1, 0, 0}},
        {{0, 1, 0}, {0, -2, 0}},      {{0, 0, 1}, {0, 0, -1}}, {{1, 2, 3}, {-3, 0.5f, 2}},
        {{1, 1, 0}, {-1, -1, 1e-4f}},
    };
    for (const FromToCase& c : cases) {
        Quat q = Quat::FromToRotation(c.from, c.to);
        EXPECT_TRUE(VecNear(q * c.from.Normalized(), c.to.Normalized(), 2e-4f)) << c.from << " -> " << c.to;
        EXPECT_NEAR(Quat::Angle(Quat::Identity(), q), Vec3::Angle(c.from, c.to), 0.05f)
            << c.from << " -> " << c.to;
    }
    EXPECT_EQ(Quat::FromToRotation({0, 0, 0}, {1, 0, 0}), Quat::Identity());
}

TEST(QuatTest, SlerpFollowsTheShorterArc) {
    Quat a = Quat::Euler(0, 0, 0);
    Quat b = Quat::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.25f), Quat::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quat::SlerpUnclamped(a, b, 2.0f), Quat::Euler(0, 180, 0)));
    // 170 and -170 are 20 degrees apart through 180, not 340 through 0.
    EXPECT_TRUE(SameRotation(Quat::Slerp(Quat::Euler(0, 170, 0), Quat::Euler(0, -170, 0), 0.5f),
                             Quat::Euler(0, 180, 0)));
    // The same rotation given as -q.
    Quat c = Quat::Euler(10, 20, 30);
    Quat negated{-c.x, -c.y, -c.z, -c.w};
    EXPECT_TRUE(SameRotation(Quat::Slerp(c, negated, 0.5f), c));
    EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 0.5f), Quat::Euler(0, 45, 0)));
}

TEST(QuatTest, RotatesVectorsAndComposesRightToLeft) {
    Quat q = Quat::AngleAxis(90, {0, 0, 2});
    EXPECT_TRUE(VecNear(q * Vec3(1, 0, 0), {0, 1, 0}));
    EXPECT_TRUE(VecNear(q * Vec3(2, 3, 4), {-3, 2, 4}));
    Quat a = Quat::Euler(0, 90, 0);
    Quat b = Quat::Euler(90, 0, 0);
    Vec3 v{0.3f, -1, 2};
    EXPECT_TRUE(VecNear((a * b) * v, a * (b * v)));
    EXPECT_TRUE(VecNear(q.Inverse() * (q * v), v));
    EXPECT_TRUE(SameRotation(a * b, Quat::Euler(90, 90, 0)));
    EXPECT_EQ(Quat::AngleAxis(30, {0, 0, 0}), Quat::Identity());
}

TEST(QuatTest, AngleBetweenRotations) {
    EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 30, 0), Quat::Euler(0, 90, 0)), 60.0f, 1e-2f);
    EXPECT_NEAR(Quat::Angle(Quat::Euler(0, -170, 0), Quat::Euler(0, 170, 0)), 20.0f, 1e-2f);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(180, 0, 0)), 180.0f, 1e-2f);
    Quat c = Quat::Euler(10, 20, 30);
    EXPECT_EQ(Quat::Angle(c, {-c.x, -c.y, -c.z, -c.w}), 0.0f);
}

TEST(QuatTest, RotateTowardsStopsAtTheLimitOrTheTarget) {
    Quat from = Quat::Identity();
    Quat to = Quat::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quat::RotateTowards(from, to, 30), Quat::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quat::RotateTowards(from, to, 120), to));
}

struct DeltaCase {
    float from;
    float to;
    float delta;
};

TEST(MathTest, AngleFoldingAndDifferences) {
    EXPECT_FLOAT_EQ(Repeat360(-30), 330);
    EXPECT_FLOAT_EQ(Repeat360(720), 0);
    EXPECT_FLOAT_EQ(Repeat360(365), 5);
    EXPECT_EQ(Repeat360(-1e-6f), 0.0f);
    const std::vector<DeltaCase> cases = {{10, 30, 20},  {350, 10, 20},  {10, 350, -20},
                                          {0, 180, 180}, {0, -180, 180}, {-720, 45, 45}};
    for (const DeltaCase& c : cases) {
        EXPECT_FLOAT_EQ(DeltaAngle(c.from, c.to), c.delta) << c.from << " -> " << c.to;
    }
    EXPECT_FLOAT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
}  // namespace isles
