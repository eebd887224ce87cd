#pragma once

namespace isles {

// Sines, arctangents, exponentials and powers that come out bit for bit the same on every platform
// the game runs on. The C libraries (glibc on the desktop, musl in the browser) round some results
// one bit apart, and glibc even picks its code by processor, so a rotation that goes through them
// parts two runs of the same input after a few seconds. These reduce the argument and evaluate a
// series in double precision with + - * / and sqrt only, which IEEE arithmetic rounds alike
// everywhere, then round once to float: within one unit in the last place, and most often the
// correctly rounded result. Use them wherever a result feeds play (positions, rotations, physics,
// the bot); drawing and sound may keep the C library's.
float Sin(float radians);
float Cos(float radians);
float Tan(float radians);
// In [-pi/2, pi/2]; NaN outside [-1, 1].
float Asin(float x);
// In [0, pi]; NaN outside [-1, 1].
float Acos(float x);
// The angle of (x, y) in [-pi, pi], with the C library's signs for zeros and infinities.
float Atan2(float y, float x);
float Exp(float x);
// base to the power exponent, with the C library's special cases (zeros, infinities, negative bases).
float Pow(float base, float exponent);
float Cbrt(float x);

}  // namespace isles
