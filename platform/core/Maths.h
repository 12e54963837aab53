#pragma once

// The game's coordinate convention: Y up, +Z forward, +X right (left-handed), angles in degrees.
// Euler angles (x, y, z) apply z first, then x, then y: q = yaw(y) * pitch(x) * roll(z). A positive
// pitch turns the forward axis downwards and a positive yaw turns it to the right. Rotations act on
// vectors with the ordinary right-hand quaternion maths; only the renderer flips Z for the GPU.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Rotation from Euler angles in degrees, applied z, x, y.
glm::quat EulerToQuat(const glm::vec3& eulerDegrees);
// Euler angles in degrees, each in [0, 360), such that EulerToQuat gives back the same rotation.
glm::vec3 QuatToEuler(const glm::quat& rotation);
// The rotation whose forward axis points along `forward` with its up axis as close to `up` as possible.
// A zero forward gives identity; a forward parallel to `up` keeps the yaw-free solution.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);
// Normalised vector, or the zero vector when its length is at most 0.00001.
glm::vec3 SafeNormalize(const glm::vec3& v);
// Spherical interpolation that does not clamp t to [0, 1] and takes the short way.
glm::quat SlerpUnclamped(const glm::quat& from, const glm::quat& to, float t);
// Angle between two rotations in degrees (0 to 180).
float AngleBetween(const glm::quat& a, const glm::quat& b);
// Wraps an angle in degrees into (-180, 180].
float WrapAngle180(float degrees);
// Shortest signed difference from `from` to `to` in degrees, in (-180, 180].
float DeltaAngle(float from, float to);

}  // namespace engine
