#pragma once

#include <string>

#include "engine/core/Math.h"

namespace isles {

// Plain value records of vectors and rotations for storing or sending as data.
namespace SerializableUtils {

// A Vec3 as a plain record.
struct SerializableVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    SerializableVector3() = default;
    SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    SerializableVector3(Vec3 v) : x(v.x), y(v.y), z(v.z) {}
    operator Vec3() const { return {x, y, z}; }
    bool operator==(const SerializableVector3&) const = default;

    // "[x, y, z]", each component in the general number form ("[1, 2.5, -3]").
    std::string ToString() const;
};

// A Quat as a plain record.
struct SerializableQuaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    SerializableQuaternion() = default;
    SerializableQuaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    SerializableQuaternion(Quat q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    operator Quat() const { return {x, y, z, w}; }
    bool operator==(const SerializableQuaternion&) const = default;

    // "[x, y, z, w]", each component in the general number form.
    std::string ToString() const;
};

}  // namespace SerializableUtils

}  // namespace isles
