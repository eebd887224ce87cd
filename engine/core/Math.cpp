#include "engine/core/Math.h"

#include <algorithm>

#include "engine/core/Transcendental.h"

namespace isles {

namespace {
constexpr float kNormaliseEpsilon = 1e-5f;
}

Vec2 Vec2::Normalized() const {
    float length = Length();
    return length > kNormaliseEpsilon ? *this / length : Vec2{};
}

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vec2 Vec2::ClampLength(Vec2 v, float maxLength) {
    float sqr = v.SqrLength();
    if (sqr > maxLength * maxLength && sqr > 0.0f) {
        return v * (maxLength / std::sqrt(sqr));
    }
    return v;
}

Vec3 Vec3::Normalized() const {
    float length = Length();
    return length > kNormaliseEpsilon ? *this / length : Vec3{};
}

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 delta = target - current;
    float distance = delta.Length();
    if (distance <= maxDelta || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDelta;
}

float Vec3::Angle(Vec3 a, Vec3 b) {
    float denominator = std::sqrt(a.SqrLength() * b.SqrLength());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    float cosine = Clamp(Dot(a, b) / denominator, -1.0f, 1.0f);
    return Acos(cosine) * kRad2Deg;
}

Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 planeNormal) {
    float sqr = planeNormal.SqrLength();
    if (sqr < 1e-15f) {
        return v;
    }
    return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

Vec3 Vec3::ClampLength(Vec3 v, float maxLength) {
    float sqr = v.SqrLength();
    if (sqr > maxLength * maxLength && sqr > 0.0f) {
        return v * (maxLength / std::sqrt(sqr));
    }
    return v;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 unit = axis.Normalized();
    if (unit.SqrLength() == 0.0f) {
        return Identity();
    }
    float half = degrees * kDeg2Rad * 0.5f;
    float s = Sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, Cos(half)};
}

Quat Quat::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, Vec3::Up()) * AngleAxis(xDegrees, Vec3::Right()) *
           AngleAxis(zDegrees, Vec3::Forward());
}

namespace {

// Quaternion from an orthonormal basis given by its columns.
Quat FromBasis(Vec3 right, Vec3 up, Vec3 forward) {
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() == 0.0f) {
        return Identity();
    }
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r.SqrLength() == 0.0f) {
        // Forward is parallel to up: any right axis will do, pick one that is stable.
        r = Vec3::Cross(std::abs(f.y) < 0.9f ? Vec3::Up() : Vec3::Forward(), f).Normalized();
    }
    Vec3 u = Vec3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized();
    Vec3 b = to.Normalized();
    if (a.SqrLength() == 0.0f || b.SqrLength() == 0.0f) {
        return Identity();
    }
    float d = Vec3::Dot(a, b);
    if (d < -0.999999f) {
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrLength() < 1e-6f) {
            axis = Vec3::Cross(Vec3::Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa, wb;
    if (cosine > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        float angle = Acos(cosine);
        float s = Sin(angle);
        wa = Sin((1.0f - t) * angle) / s;
        wb = Sin(t * angle) / s;
    }
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    if (Dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::min(std::abs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return d > 0.9999999f ? 0.0f : Acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 Quat::EulerAngles() const {
    Quat q = Normalized();
    // Rotation matrix elements m<row><column> of Ry * Rx * Rz.
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m01 = 2.0f * (q.x * q.y - q.w * q.z);
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    float m21 = 2.0f * (q.y * q.z + q.w * q.x);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    // atan2 against cos x keeps x accurate near +-90, where asin of the sine loses precision.
    float cosX = std::sqrt(m10 * m10 + m11 * m11);
    float ex = Atan2(-m12, cosX);
    float ey, ez;
    if (cosX > 1e-6f) {
        ey = Atan2(m02, m22);
        // Near +-90 the elements giving y and z are tiny and noisy on their own; taking z from
        // what is left once y is known keeps the pair consistent with the rotation.
        float sy = Sin(ey);
        float cy = Cos(ey);
        ez = Atan2(sy * m21 - cy * m01, cy * m00 - sy * m20);
    } else {
        // Gimbal lock: x is +-90 and only y - z (or y + z) is determined; put it all on y.
        ey = Atan2(-m20, m00);
        ez = 0.0f;
    }
    return {Repeat360(ex * kRad2Deg), Repeat360(ey * kRad2Deg), Repeat360(ez * kRad2Deg)};
}

Quat Quat::Normalized() const {
    float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12f) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

Vec3 Quat::operator*(Vec3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v), with q the vector part.
    Vec3 q{x, y, z};
    Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) {
        r += 360.0f;
    }
    // fmod of a tiny negative number plus 360 can round up to exactly 360.
    return r >= 360.0f ? 0.0f : r;
}

float DeltaAngle(float fromDegrees, float toDegrees) {
    float d = Repeat360(toDegrees - fromDegrees);
    return d > 180.0f ? d - 360.0f : d;
}

std::ostream& operator<<(std::ostream& out, Vec2 v) {
    return out << "(" << v.x << ", " << v.y << ")";
}
std::ostream& operator<<(std::ostream& out, Vec3 v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
std::ostream& operator<<(std::ostream& out, Vec4 v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
std::ostream& operator<<(std::ostream& out, Quat q) {
    return out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
std::ostream& operator<<(std::ostream& out, Color c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace isles
