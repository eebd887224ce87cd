#include "engine/core/Transcendental.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/core/FloatBits.h"

namespace isles {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kSixthPi = 0.5235987755982988;
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kSqrt3 = 1.7320508075688772;
// tan 15 degrees, 2 - sqrt 3.
constexpr double kTan15Degrees = 0.2679491924311227;
constexpr double kLn2 = 0.6931471805599453;

// 1/n!; n! itself is exact in double up to 18!.
constexpr double InverseFactorial(int n) {
    double factorial = 1.0;
    for (int i = 2; i <= n; ++i) {
        factorial *= i;
    }
    return 1.0 / factorial;
}

template <std::size_t N, typename Term>
constexpr std::array<double, N> Coefficients(Term term) {
    std::array<double, N> c{};
    for (std::size_t i = 0; i < N; ++i) {
        c[i] = term(static_cast<int>(i));
    }
    return c;
}

constexpr double Alternating(int i) {
    return i % 2 == 0 ? 1.0 : -1.0;
}

// Taylor series in powers of the squared argument (of the argument itself for e^r), each cut where
// the first term left out is below 2^-53 of the sum over the range it is used on: sin r / r and
// cos r for |r| <= pi/4, e^r for |r| <= ln2 / 2, atan t / t for |t| <= tan 15 degrees, and
// atanh s / s for |s| <= 0.172.
constexpr auto kSinSeries =
    Coefficients<8>([](int i) { return Alternating(i) * InverseFactorial(2 * i + 1); });
constexpr auto kCosSeries = Coefficients<9>([](int i) { return Alternating(i) * InverseFactorial(2 * i); });
constexpr auto kExpSeries = Coefficients<14>([](int i) { return InverseFactorial(i); });
constexpr auto kAtanSeries = Coefficients<13>([](int i) { return Alternating(i) / (2 * i + 1); });
constexpr auto kAtanhSeries = Coefficients<11>([](int i) { return 1.0 / (2 * i + 1); });

template <std::size_t N>
double Series(const std::array<double, N>& c, double x) {
    double sum = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) {
        sum = sum * x + c[i];
    }
    return sum;
}

double SinOfRemainder(double r) {
    return r * Series(kSinSeries, r * r);
}

double CosOfRemainder(double r) {
    return Series(kCosSeries, r * r);
}

// The binary fraction of 2/pi, most significant word first, after a word of zeros that stands for
// the bits before the point: as far as the largest float needs.
constexpr std::uint32_t kTwoOverPi[] = {0,          0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0,
                                        0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561};

// 32 bits of 2/pi from bit first on (bit 0 is worth 1/2; bits before it are zeros), first >= -32.
std::uint32_t TwoOverPiBits(int first) {
    int at = first + 32;
    std::size_t word = static_cast<std::size_t>(at / 32);
    std::uint64_t pair = (std::uint64_t{kTwoOverPi[word]} << 32) | kTwoOverPi[word + 1];
    return static_cast<std::uint32_t>(pair >> (32 - at % 32));
}

// x = quadrant quarter turns + remainder radians, with |remainder| <= pi/4.
struct QuarterTurns {
    std::uint32_t quadrant;  // modulo 4
    double remainder;
};

// |x| > pi/4, finite. The product |x| 2/pi is formed in integers from as many bits of 2/pi as it
// takes, so that the remainder keeps its precision for every float, however close to a multiple of
// pi/2 or however large.
QuarterTurns ReduceMagnitude(float x) {
    std::uint32_t bits = BitsOf(x) & 0x7fffffffu;
    std::uint64_t mantissa = (bits & 0x7fffffu) | 0x800000u;
    int exponent = static_cast<int>(bits >> 23) - 150;  // |x| = mantissa 2^exponent
    // Bits of 2/pi worth 2^-(exponent - 2) or more only add whole multiples of four quarter turns.
    // The 128 bits from there on make mantissa * window a number with 126 bits of fraction, short
    // of the true product by less than 2^-102.
    int first = exponent - 2;
    std::uint32_t product[4];  // bits 0-127 of mantissa * window, least significant word last
    std::uint64_t carry = 0;
    for (int k = 3; k >= 0; --k) {
        carry += mantissa * TwoOverPiBits(first + 32 * k);
        product[k] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    std::uint32_t quadrant = product[0] >> 30;
    // The 126 fraction bits, as the top 64 and the 62 below them.
    std::uint64_t high = (std::uint64_t{product[0] & 0x3fffffffu} << 34) | (std::uint64_t{product[1]} << 2) |
                         (product[2] >> 30);
    std::uint64_t low = (std::uint64_t{product[2] & 0x3fffffffu} << 32) | product[3];
    double sign = 1.0;
    if (high >> 63) {
        // Half a quarter turn or more: round up to the next one and keep 1 - fraction, negated.
        quadrant += 1;
        sign = -1.0;
        std::uint64_t borrow = low != 0 ? 1 : 0;
        low = ((std::uint64_t{1} << 62) - low) & ((std::uint64_t{1} << 62) - 1);
        high = 0 - high - borrow;
    }
    double fraction = static_cast<double>(high) * 0x1p-64 + static_cast<double>(low) * 0x1p-126;
    return {quadrant & 3u, sign * fraction * kHalfPi};
}

// x finite.
QuarterTurns Reduce(float x) {
    if (std::fabs(x) <= kQuarterPi) {
        return {0, x};
    }
    QuarterTurns turns = ReduceMagnitude(x);
    if (std::signbit(x)) {
        return {(4 - turns.quadrant) & 3u, -turns.remainder};
    }
    return turns;
}

struct SineAndCosine {
    double sin;
    double cos;
};

SineAndCosine SinCosOf(float x) {
    QuarterTurns turns = Reduce(x);
    double s = SinOfRemainder(turns.remainder);
    double c = CosOfRemainder(turns.remainder);
    switch (turns.quadrant) {
        case 0:
            return {s, c};
        case 1:
            return {c, -s};
        case 2:
            return {-s, -c};
        default:
            return {-c, s};
    }
}

// atan t for t >= 0, infinity included.
double AtanOfNonNegative(double t) {
    bool reciprocal = t > 1.0;
    if (reciprocal) {
        t = 1.0 / t;
    }
    double base = 0.0;
    if (t > kTan15Degrees) {
        // atan t = pi/6 + atan((t sqrt3 - 1) / (sqrt3 + t)), and that argument is within tan 15 degrees.
        t = (t * kSqrt3 - 1.0) / (t + kSqrt3);
        base = kSixthPi;
    }
    double a = base + t * Series(kAtanSeries, t * t);
    return reciprocal ? kHalfPi - a : a;
}

// e^z for results that are floats or beyond them: past +-128 the result is taken as infinite or
// zero, which float would make of it anyway.
double ExpOf(double z) {
    if (z > 128.0) {
        return std::numeric_limits<double>::infinity();
    }
    if (z < -128.0) {
        return 0.0;
    }
    // e^z = 2^k e^r with z = k ln2 + r and |r| <= ln2/2 (or a hair more).
    double k = std::floor(z / kLn2 + 0.5);
    double r = z - k * kLn2;
    double twoToK = DoubleOf(static_cast<std::uint64_t>(static_cast<int>(k) + 1023) << 52);
    return Series(kExpSeries, r) * twoToK;
}

// ln a for a positive finite float widened to double (so a normal double).
double LogOf(double a) {
    std::uint64_t bits = BitsOf(a);
    int exponent = static_cast<int>(bits >> 52) - 1023;
    double m = DoubleOf((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1023} << 52));
    if (m > kSqrt2) {
        m *= 0.5;
        exponent += 1;
    }
    // ln m = 2 atanh s with s = (m - 1) / (m + 1), and |s| <= 0.172 for m in [sqrt(1/2), sqrt 2].
    double s = (m - 1.0) / (m + 1.0);
    return exponent * kLn2 + 2.0 * s * Series(kAtanhSeries, s * s);
}

bool IsOddInteger(float x) {
    // Floats of 2^24 and more are all even.
    return std::fabs(x) < 0x1p24f && std::floor(x) == x && static_cast<std::int32_t>(x) % 2 != 0;
}

float NaN() {
    return std::numeric_limits<float>::quiet_NaN();
}

}  // namespace

float Sin(float radians) {
    if (!std::isfinite(radians)) {
        return radians - radians;
    }
    return static_cast<float>(SinCosOf(radians).sin);
}

float Cos(float radians) {
    if (!std::isfinite(radians)) {
        return radians - radians;
    }
    return static_cast<float>(SinCosOf(radians).cos);
}

float Tan(float radians) {
    if (!std::isfinite(radians)) {
        return radians - radians;
    }
    SineAndCosine both = SinCosOf(radians);
    return static_cast<float>(both.sin / both.cos);
}

float Asin(float x) {
    if (std::isnan(x)) {
        return x + x;
    }
    double a = std::fabs(static_cast<double>(x));
    if (a > 1.0) {
        return NaN();
    }
    double angle = AtanOfNonNegative(a / std::sqrt((1.0 - a) * (1.0 + a)));
    return static_cast<float>(std::signbit(x) ? -angle : angle);
}

float Acos(float x) {
    if (std::isnan(x)) {
        return x + x;
    }
    double a = std::fabs(static_cast<double>(x));
    if (a > 1.0) {
        return NaN();
    }
    double angle = AtanOfNonNegative(std::sqrt((1.0 - a) * (1.0 + a)) / a);
    return static_cast<float>(x < 0.0f ? kPi - angle : angle);
}

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) {
        return x + y;
    }
    double ay = std::fabs(static_cast<double>(y));
    double ax = std::fabs(static_cast<double>(x));
    double angle;
    if (ay == 0.0 && ax == 0.0) {
        angle = 0.0;
    } else if (std::isinf(ay) && std::isinf(ax)) {
        angle = kQuarterPi;
    } else {
        angle = AtanOfNonNegative(ay / ax);
    }
    if (std::signbit(x)) {
        angle = kPi - angle;
    }
    return static_cast<float>(std::signbit(y) ? -angle : angle);
}

float Exp(float x) {
    if (std::isnan(x)) {
        return x + x;
    }
    return static_cast<float>(ExpOf(x));
}

float Pow(float base, float exponent) {
    if (exponent == 0.0f || base == 1.0f) {
        return 1.0f;
    }
    if (std::isnan(base) || std::isnan(exponent)) {
        return base + exponent;
    }
    float magnitude = std::fabs(base);
    if (std::isinf(exponent)) {
        if (magnitude == 1.0f) {
            return 1.0f;
        }
        return (magnitude < 1.0f) == (exponent < 0.0f) ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    bool odd = IsOddInteger(exponent);
    if (base == 0.0f || std::isinf(base)) {
        // 0 and infinity to a power are 0 or infinity, with the base's sign for odd integer powers.
        bool large = (base == 0.0f) == (exponent < 0.0f);
        float result = large ? std::numeric_limits<float>::infinity() : 0.0f;
        return odd && std::signbit(base) ? -result : result;
    }
    if (base < 0.0f && std::floor(exponent) != exponent) {
        return NaN();
    }
    double result = ExpOf(exponent * LogOf(magnitude));
    return static_cast<float>(base < 0.0f && odd ? -result : result);
}

float Cbrt(float x) {
    if (x == 0.0f || !std::isfinite(x)) {
        return x;
    }
    double a = std::fabs(static_cast<double>(x));
    double root = ExpOf(LogOf(a) / 3.0);
    // One Newton step on root^3 = a takes the estimate from about 2^-46 to double precision.
    root += (a / (root * root) - root) / 3.0;
    return static_cast<float>(std::signbit(x) ? -root : root);
}

}  // namespace isles

// Bullet is compiled outside this build (Debian's shared library on the desktop, built from
// source for the browser) and calls the C library's float functions, whose results part the
// platforms as ours would. Defining them here takes them over for the whole program: on the desktop
// the dynamic linker binds the shared library's calls to the program's own definitions, and the
// browser's static link takes these instead of musl's. These are the ones Bullet calls whose results
// are rounded (its sqrtf and fmodf are exact everywhere).
extern "C" {

float sinf(float x) {
    return isles::Sin(x);
}

float cosf(float x) {
    return isles::Cos(x);
}

void sincosf(float x, float* sine, float* cosine) {
    *sine = isles::Sin(x);
    *cosine = isles::Cos(x);
}

float asinf(float x) {
    return isles::Asin(x);
}

float acosf(float x) {
    return isles::Acos(x);
}

float atan2f(float y, float x) {
    return isles::Atan2(y, x);
}

float powf(float base, float exponent) {
    return isles::Pow(base, exponent);
}
}
