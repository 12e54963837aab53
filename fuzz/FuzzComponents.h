/*
 * Defines a component whose VisitFields hands the visitor plain values, an enum, lists, a nested
 * structure, object references and an asset reference. The type has to be registered with the
 * world's TypeRegistry before content can create it; the key strings in VisitFields are then what
 * fuzzed JSON must spell to reach a field.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/AssetRef.h"
#include "platform/core/Fields.h"
#include "platform/core/Prefab.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace fuzzing {

enum class Mood { Calm, Curious, Angry };

}  // namespace fuzzing

template <>
struct engine::EnumNames<fuzzing::Mood> {
  static constexpr bool kDefined = true;
  // Looked up by the enumerator's number, so the order must follow Mood: Curious is 1 and stays
  // second.
  static constexpr std::array<std::string_view, 3> kNames = {"Calm", "Curious", "Angry"};
};

namespace fuzzing {

// Not a component: EveryField holds it once alone and once in a list, and it lists its own fields
// through the same visitor.
struct Pose {
  glm::vec3 at{0.0f};
  float weight = 1.0f;
  std::vector<std::string> tags;
  void VisitFields(engine::FieldVisitor& fields) { fields("at", at)("weight", weight)("tags", tags); }
};

// One designer field of every kind the field visitor knows, so that fuzzed content reaches every
// decoding path the game's components use.
class EveryField : public engine::Component {
  ENGINE_COMPONENT(EveryField)

 public:
  bool flag = false;
  int count = 0;
  unsigned mask = 0;
  std::int64_t big = 0;
  std::uint8_t small = 0;
  float speed = 0.0f;
  double precise = 0.0;
  std::string label;
  Mood mood = Mood::Calm;
  glm::vec2 size{0.0f};
  glm::vec3 offset{0.0f};
  glm::vec4 colour{1.0f};
  // glm::quat takes w first, so this is the identity rotation.
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<int> list;
  std::array<float, 3> triple{};
  std::vector<Pose> poses;
  Pose pose;
  engine::Ref<engine::GameObject> target;
  engine::Ref<EveryField> partner;
  engine::Ref<engine::Transform> bone;
  std::vector<engine::Ref<engine::GameObject>> targets;
  engine::AssetRef<engine::Prefab> prefab;

  // A member left out of these chains is never seen by the visitor.
  void VisitFields(engine::FieldVisitor& fields) override {
    fields("flag", flag)("count", count)("mask", mask)("big", big)("small", small)("speed", speed);
    fields("precise", precise)("label", label)("mood", mood)("size", size)("offset", offset);
    fields("colour", colour)("turn", turn)("list", list)("triple", triple)("poses", poses)("pose", pose);
    fields("target", target)("partner", partner)("bone", bone)("targets", targets)("prefab", prefab);
  }
};

}  // namespace fuzzing
