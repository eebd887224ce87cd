#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/FloatBits.h"
#include "engine/core/Transcendental.h"

namespace isles {
namespace {

// Floats in order as integers, so that neighbours are one apart (-0 and +0 are the same place).
std::int64_t OrderOf(float x) {
    std::uint32_t bits = BitsOf(x);
    std::int64_t magnitude = bits & 0x7fffffffu;
    return bits >> 31 ? -magnitude : magnitude;
}

// The reference is the C library's double function rounded to float, which is the correctly
// rounded result but for the rare double rounding. NaN must meet NaN, zeros and infinities
// must be exact (sign included), and everything else within one unit in the last place.
::testing::AssertionResult WithinOneUlp(float actual, float expected) {
    bool exactClass = std::isnan(expected) || expected == 0.0f || std::isinf(expected);
    bool good = std::isnan(expected) ? std::isnan(actual)
                : exactClass         ? BitsOf(actual) == BitsOf(expected)
                                     : std::signbit(actual) == std::signbit(expected) &&
                                   std::llabs(OrderOf(actual) - OrderOf(expected)) <= 1;
    if (good) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << std::hexfloat << actual << " where " << expected << " is right";
}

struct Unary {
    const char* name;
    std::function<float(float)> ours;
    std::function<double(double)> reference;
};

struct Binary {
    const char* name;
    std::function<float(float, float)> ours;
    std::function<double(double, double)> reference;
};

const std::vector<Unary>& UnaryFunctions() {
    static const std::vector<Unary> functions = {
        {"Sin", Sin, [](double x) { return std::sin(x); }},
        {"Cos", Cos, [](double x) { return std::cos(x); }},
        {"Tan", Tan, [](double x) { return std::tan(x); }},
        {"Asin", Asin, [](double x) { return std::asin(x); }},
        {"Acos", Acos, [](double x) { return std::acos(x); }},
        {"Exp", Exp, [](double x) { return std::exp(x); }},
        {"Cbrt", Cbrt, [](double x) { return std::cbrt(x); }},
    };
    return functions;
}

const std::vector<Binary>& BinaryFunctions() {
    static const std::vector<Binary> functions = {
        {"Atan2", Atan2, [](double y, double x) { return std::atan2(y, x); }},
        {"Pow", Pow, [](double x, double y) { return std::pow(x, y); }},
    };
    return functions;
}

// A float for every bit pattern step apart: all signs, exponents, subnormals, infinities and NaNs.
template <typename Visit>
void SweepBitPatterns(std::uint64_t step, Visit visit) {
    for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += step) {
        visit(bits);
    }
}

// A second float for the sweep's bit pattern, spread over all patterns.
float Partner(std::uint64_t bits) {
    return FloatOf(static_cast<std::uint32_t>(bits * 2654435761u));
}

TEST(TranscendentalTest, WithinOneUlpOverAllFloats) {
    // The first few inputs that miss, and how many do.
    std::vector<std::string> missed;
    int misses = 0;
    auto check = [&](::testing::AssertionResult result, const std::string& call) {
        if (!result && ++misses <= 5) {
            missed.push_back(call + ": " + result.message());
        }
    };
    auto text = [](float x) { return std::to_string(BitsOf(x)); };
    for (const Unary& f : UnaryFunctions()) {
        SweepBitPatterns(16411, [&](std::uint64_t bits) {
            float x = FloatOf(static_cast<std::uint32_t>(bits));
            check(WithinOneUlp(f.ours(x), static_cast<float>(f.reference(x))),
                  std::string(f.name) + " of the float with bits " + text(x));
        });
    }
    for (const Binary& f : BinaryFunctions()) {
        SweepBitPatterns(16411, [&](std::uint64_t bits) {
            float x = FloatOf(static_cast<std::uint32_t>(bits));
            float y = Partner(bits);
            check(WithinOneUlp(f.ours(x, y), static_cast<float>(f.reference(x, y))),
                  std::string(f.name) + " of the floats with bits " + text(x) + ", " + text(y));
        });
    }
    EXPECT_EQ(misses, 0) << ::testing::PrintToString(missed);
}

// Where the results that play uses come from: angles of a few turns, the floats nearest to
// multiples of pi/2 (where reducing the argument cancels the most bits), and the powers that
// damping takes.
TEST(TranscendentalTest, WithinOneUlpWhereTheGameWorks) {
    std::vector<float> angles;
    for (float x = -40.0f; x <= 40.0f; x += 0.00137f) {
        angles.push_back(x);
    }
    for (int k = 1; k <= 200000; k += 7) {
        float nearest = static_cast<float>(k * 1.5707963267948966);
        angles.push_back(nearest);
        angles.push_back(std::nextafter(nearest, 0.0f));
        angles.push_back(std::nextafter(nearest, 1e30f));
    }
    for (const Unary& f : UnaryFunctions()) {
        for (float x : angles) {
            ASSERT_TRUE(WithinOneUlp(f.ours(x), static_cast<float>(f.reference(x))))
                << f.name << "(" << std::hexfloat << x << ")";
        }
    }
    for (float base = 0.0f; base < 4.0f; base += 0.0371f) {
        for (float exponent = -80.0f; exponent < 80.0f; exponent += 0.731f) {
            ASSERT_TRUE(WithinOneUlp(Pow(base, exponent),
                                     static_cast<float>(std::pow(double{base}, double{exponent}))))
                << "Pow(" << base << ", " << exponent << ")";
        }
    }
    for (float y = -3.0f; y <= 3.0f; y += 0.0173f) {
        for (float x = -3.0f; x <= 3.0f; x += 0.0191f) {
            ASSERT_TRUE(WithinOneUlp(Atan2(y, x), static_cast<float>(std::atan2(double{y}, double{x}))))
                << "Atan2(" << y << ", " << x << ")";
        }
    }
}

// Zeros, infinities, NaN, the ends of the domains and of the float range, in every pairing: the
// C library's answers, signs included.
TEST(TranscendentalTest, SpecialValuesAsTheCLibraryGivesThem) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float max = std::numeric_limits<float>::max();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 2.0f,  -2.0f,  3.0f, -3.0f,
                                       inf,  -inf,  nan,  max,   -max, tiny,  -tiny, 1e-30f, 0.1f, 1e20f};
    for (const Unary& f : UnaryFunctions()) {
        for (float x : values) {
            EXPECT_TRUE(WithinOneUlp(f.ours(x), static_cast<float>(f.reference(x))))
                << f.name << "(" << std::hexfloat << x << ")";
        }
    }
    for (const Binary& f : BinaryFunctions()) {
        for (float x : values) {
            for (float y : values) {
                EXPECT_TRUE(WithinOneUlp(f.ours(x, y), static_cast<float>(f.reference(x, y))))
                    << f.name << "(" << std::hexfloat << x << ", " << y << ")";
            }
        }
    }
    // Exact where the value is: no drift at the points play snaps to.
    EXPECT_EQ(Sin(0.0f), 0.0f);
    EXPECT_EQ(Cos(0.0f), 1.0f);
    EXPECT_EQ(Acos(1.0f), 0.0f);
    EXPECT_EQ(Pow(2.0f, 10.0f), 1024.0f);
    EXPECT_EQ(Pow(-2.0f, 3.0f), -8.0f);
    EXPECT_EQ(Cbrt(-27.0f), -3.0f);
}

// The results are pinned, bit for bit: the desktop and the browser builds must both give exactly
// these, as play repeats only if they do. A change of method or of compiler flags that moves any
// result must update them here, after checking that the browser build gives the new values too
// (the node build of a small program over the same sweep).
TEST(TranscendentalTest, TheSameBitsOnEveryBuild) {
    auto digest = [](auto&& value) {
        std::uint64_t hash = 1469598103934665603ull;
        SweepBitPatterns(65521, [&](std::uint64_t bits) {
            float result = value(FloatOf(static_cast<std::uint32_t>(bits)), Partner(bits));
            // NaN's sign and payload are not part of any result that play keeps.
            std::uint32_t resultBits = std::isnan(result) ? 0x7fc00000u : BitsOf(result);
            hash = (hash ^ resultBits) * 1099511628211ull;
        });
        return hash;
    };
    struct Pinned {
        const char* name;
        std::function<float(float, float)> value;
        std::uint64_t digest;
    };
    const std::vector<Pinned> pinned = {
        {"Sin", [](float x, float) { return Sin(x); }, 0xf9e5a0dffa97e1f0ull},
        {"Cos", [](float x, float) { return Cos(x); }, 0x315ad107aa12e5e6ull},
        {"Tan", [](float x, float) { return Tan(x); }, 0xd75010efa1f4f30bull},
        {"Asin", [](float x, float) { return Asin(x); }, 0xefd1242ef3962619ull},
        {"Acos", [](float x, float) { return Acos(x); }, 0x03987395eb944af4ull},
        {"Exp", [](float x, float) { return Exp(x); }, 0x29ab2ea2aeab57c1ull},
        {"Cbrt", [](float x, float) { return Cbrt(x); }, 0x7637a480101daf42ull},
        {"Atan2", [](float x, float y) { return Atan2(y, x); }, 0xfdffa3e2206fefbdull},
        {"Pow", [](float x, float y) { return Pow(x, y); }, 0xb2a6ea2e50f3884dull},
    };
    for (const Pinned& p : pinned) {
        EXPECT_EQ(digest(p.value), p.digest) << p.name;
    }
}

// Bullet is a shared library here and calls the C library's names: the dynamic linker must bind
// them to the engine's definitions rather than to libm's, or its rotations part from the browser
// build's.
TEST(TranscendentalTest, SharedLibrariesCallTheEnginesFunctions) {
    struct Name {
        const char* name;
        void* ours;
    };
    const std::vector<Name> names = {
        {"sinf", reinterpret_cast<void*>(&sinf)},       {"cosf", reinterpret_cast<void*>(&cosf)},
        {"sincosf", reinterpret_cast<void*>(&sincosf)}, {"asinf", reinterpret_cast<void*>(&asinf)},
        {"acosf", reinterpret_cast<void*>(&acosf)},     {"atan2f", reinterpret_cast<void*>(&atan2f)},
        {"powf", reinterpret_cast<void*>(&powf)},
    };
    void* libm = dlopen("libm.so.6", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(libm, nullptr) << dlerror();
    for (const Name& n : names) {
        void* bound = dlsym(RTLD_DEFAULT, n.name);
        EXPECT_EQ(bound, n.ours) << n.name;
        EXPECT_NE(bound, dlsym(libm, n.name)) << n.name;
    }
    dlclose(libm);
    float x = 1234.5f;
    float s = 0.0f;
    float c = 0.0f;
    sincosf(x, &s, &c);
    EXPECT_EQ(BitsOf(s), BitsOf(Sin(x)));
    EXPECT_EQ(BitsOf(c), BitsOf(Cos(x)));
    EXPECT_EQ(BitsOf(powf(0.98f, 1.0f / 60.0f)), BitsOf(Pow(0.98f, 1.0f / 60.0f)));
}

}  // namespace
}  // namespace isles
