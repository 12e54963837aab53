#include "platform/core/Maths.h"

#include <cmath>

namespace engine {
namespace {

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Values a hair under 360 would print as 360; fold them to 0.
  return wrapped >= 359.9999f ? 0.0f : wrapped;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& e) {
  const glm::vec3 r = glm::radians(e);
  const glm::quat yaw = glm::angleAxis(r.y, kUp);
  const glm::quat pitch = glm::angleAxis(r.x, kRight);
  const glm::quat roll = glm::angleAxis(r.z, kForward);
  return glm::normalize(yaw * pitch * roll);
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  // For R = Ry * Rx * Rz: m12 = -sin x, (m02, m22) = cos x (sin y, cos y), (m10, m11) = cos x (sin z, cos z).
  // glm matrices are column-major, so element (row r, column c) is m[c][r].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll and yaw act about the same axis, put it all in yaw.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::vec3 SafeNormalize(const glm::vec3& v) {
  const float length = glm::length(v);
  return length <= 0.00001f ? glm::vec3(0.0f) : v / length;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const glm::vec3 f = SafeNormalize(forward);
  if (f == glm::vec3(0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  glm::vec3 right = glm::cross(up, f);
  if (glm::length(right) <= 0.00001f) {
    // Forward is parallel to up: any right axis perpendicular to forward will do; keep X when possible.
    right = glm::cross(glm::abs(f.x) < 0.9f ? kRight : kForward, f);
    right = glm::normalize(glm::cross(f, right));
  }
  right = glm::normalize(right);
  const glm::vec3 trueUp = glm::cross(f, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::quat SlerpUnclamped(const glm::quat& from, const glm::quat& to, float t) {
  glm::quat target = to;
  float cosTheta = glm::dot(from, to);
  if (cosTheta < 0.0f) {
    target = -to;
    cosTheta = -cosTheta;
  }
  if (cosTheta > 0.9995f) {
    // Nearly parallel: a normalised linear blend is exact enough and avoids dividing by sin(0).
    return glm::normalize(glm::quat(from.w + t * (target.w - from.w), from.x + t * (target.x - from.x),
                                    from.y + t * (target.y - from.y), from.z + t * (target.z - from.z)));
  }
  const float theta = std::acos(cosTheta);
  const float sinTheta = std::sin(theta);
  const float a = std::sin((1.0f - t) * theta) / sinTheta;
  const float b = std::sin(t * theta) / sinTheta;
  return glm::normalize(glm::quat(a * from.w + b * target.w, a * from.x + b * target.x,
                                  a * from.y + b * target.y, a * from.z + b * target.z));
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
  const float c = std::min(std::abs(glm::dot(a, b)), 1.0f);
  return glm::degrees(2.0f * std::acos(c));
}

float WrapAngle180(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped <= -180.0f) wrapped += 360.0f;
  if (wrapped > 180.0f) wrapped -= 360.0f;
  return wrapped;
}

float DeltaAngle(float from, float to) {
  return WrapAngle180(to - from);
}

}  // namespace engine
