/*
 * Converts typed component fields to and from JSON, choosing the conversion from the field's type
 * at compile time. A component's VisitFields hands each field to the visitor's call operator,
 * which runs Encode when writing and Decode when reading. Both recurse through vectors, arrays and
 * nested types with their own VisitFields, while object references go through the RefCodec and
 * assets through its resource store. Decode reports a misfit as text, which the call operator logs
 * before the remaining fields carry on.
 */
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/AssetRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Maths.h"
#include "platform/core/Ref.h"

namespace engine {

using Json = nlohmann::ordered_json;
class Resources;

// Turns references to scene objects into their content form and back. Content files name objects by
// their local "id"; a copy of a live object names the copied objects by generated ids and keeps
// references to everything outside the copy as they are.
class RefCodec {
 public:
  virtual ~RefCodec() = default;
  virtual Json EncodeRef(const Object* target) const = 0;
  // The GameObject or Component the value names, or nullptr.
  virtual Object* DecodeRef(const Json& value) const = 0;
  virtual Resources* GetResources() const = 0;
};

// Optional names for an enum's values in content; specialise with kNames in value order.
template <class E>
struct EnumNames {
  // Decode tests this flag at compile time, so an enum without a specialisation accepts numbers
  // only.
  static constexpr bool kDefined = false;
};

// Walks a component's designer fields in one direction: Write copies them into a JSON object,
// Read copies them out of one (fields absent from the JSON keep their defaults). Bad values are logged
// with the content context and the field name, and the field keeps its value.
class FieldVisitor {
 public:
  enum class Mode { Write, Read };

  // The node is held by reference and the codec by pointer, so both must outlive the visitor. The
  // codec may be null: references are then written as null, and reading a non-null reference or
  // asset fails.
  FieldVisitor(Mode mode, Json& node, const RefCodec* refs, std::string context)
      : _mode(mode), _node(node), _refs(refs), _context(std::move(context)) {}

  bool Reading() const { return _mode == Mode::Read; }
  bool Writing() const { return _mode == Mode::Write; }
  const RefCodec* Refs() const { return _refs; }
  Resources* GetResources() const { return _refs ? _refs->GetResources() : nullptr; }
  const std::string& Context() const { return _context; }
  void Error(std::string_view field, std::string_view message) const;

  template <class T>
  FieldVisitor& operator()(std::string_view name, T& value) {
    if (Writing()) {
      _node[std::string(name)] = Encode(value);
    } else if (auto it = _node.find(std::string(name)); it != _node.end()) {
      std::string problem;
      // A failure is logged and not passed on, so one bad field does not stop the ones after it.
      if (!Decode(*it, value, problem)) Error(name, problem);
    }
    return *this;
  }

  template <class T>
  Json Encode(const T& value);
  // False with `problem` set when the JSON value does not fit; `value` is then left as it was.
  template <class T>
  bool Decode(const Json& json, T& value, std::string& problem);

 private:
  Mode _mode;
  Json& _node;
  const RefCodec* _refs;
  std::string _context;
};

// Lets a plain struct act as a field: it needs only a VisitFields method, not a base class.
template <class T>
concept HasVisitFields = requires(T& value, FieldVisitor& visitor) {
  value.VisitFields(visitor);
};

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {};

namespace detail {
// True when the JSON number converts to T without leaving T's range (converting a double beyond it
// is undefined behaviour, and content can hold any number).
template <class T>
bool NumberFits(const Json& json) {
  // Unsigned is tested first because the library also counts unsigned numbers as integers, and one
  // above the signed 64-bit maximum would turn negative if read as signed. An integer read into a
  // floating type always fits, though it may lose precision.
  if (json.is_number_unsigned()) {
    if constexpr (std::is_integral_v<T>) return std::in_range<T>(json.get<std::uint64_t>());
    return true;
  }
  if (json.is_number_integer()) {
    if constexpr (std::is_integral_v<T>) return std::in_range<T>(json.get<std::int64_t>());
    return true;
  }
  const double number = json.get<double>();
  if constexpr (std::is_floating_point_v<T>) {
    return std::isfinite(number) && std::abs(number) <= static_cast<double>(std::numeric_limits<T>::max());
  } else {
    // Both bounds are powers of two (less one), so they are exact as doubles when written this way.
    const double below = static_cast<double>(std::numeric_limits<T>::min()) - 1.0;
    // Halving before adding one avoids overflowing T. For an 8-bit unsigned type this gives 2 *
    // (127 + 1) = 256 with a lower bound of -1, so 255.9 passes and truncates to 255, while 256 is
    // refused.
    const double above = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
    return number > below && number < above;
  }
}
template <int N>
Json EncodeVec(const glm::vec<N, float, glm::defaultp>& v) {
  Json array = Json::array();
  for (int i = 0; i < N; ++i) array.push_back(v[i]);
  return array;
}
template <int N>
bool DecodeVec(const Json& json, glm::vec<N, float, glm::defaultp>& v, std::string& problem) {
  if (!json.is_array() || json.size() != static_cast<std::size_t>(N)) {
    problem = "expected an array of " + std::to_string(N) + " numbers";
    return false;
  }
  // Filled separately and assigned at the end, so a bad third number cannot leave the first two
  // changed.
  glm::vec<N, float, glm::defaultp> result;
  for (int i = 0; i < N; ++i) {
    if (!json[i].is_number()) {
      problem = "expected numbers";
      return false;
    }
    if (!NumberFits<float>(json[i])) {
      problem = "number " + json[i].dump() + " is out of range";
      return false;
    }
    result[i] = json[i].get<float>();
  }
  v = result;
  return true;
}
bool DecodeColor(const Json& json, glm::vec4& color, std::string& problem);
Object* ResolveRefTarget(const RefCodec* refs, const Json& json);
}  // namespace detail

template <class T>
Json FieldVisitor::Encode(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    // Written as a number even when the enum has names; Decode accepts both forms.
    return Json(static_cast<long long>(value));
  } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                       std::is_same_v<T, glm::vec4>) {
    return detail::EncodeVec(value);
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    // The order is x, y, z, w, matching what Decode expects of a four-element array.
    return Json::array({value.x, value.y, value.z, value.w});
  } else if constexpr (IsStdVector<T>::value || IsStdArray<T>::value) {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(Encode(element));
    return array;
  } else if constexpr (IsRef<T>::value) {
    // An empty reference is passed to the codec as nullptr, so the codec decides how it is
    // written.
    return _refs ? _refs->EncodeRef(value.Get()) : Json();
  } else if constexpr (IsAssetRef<T>::value) {
    // An empty path becomes null, which Decode turns back into an empty asset reference.
    return value.Path().empty() ? Json() : Json(value.Path());
  } else if constexpr (HasVisitFields<T>) {
    Json object = Json::object();
    FieldVisitor nested(Mode::Write, object, _refs, _context);
    // VisitFields is not const because reading uses it too. In Write mode the visitor only encodes
    // the fields it is given.
    const_cast<T&>(value).VisitFields(nested);
    return object;
  } else {
    // The condition depends on T so that it fails only when an unsupported type is actually used.
    static_assert(sizeof(T) == 0, "this field type has no content form");
  }
}

template <class T>
bool FieldVisitor::Decode(const Json& json, T& value, std::string& problem) {
  if constexpr (std::is_same_v<T, bool>) {
    // Integers are accepted as well, with any non-zero value meaning true; 1.0 is refused because
    // it is not an integer.
    if (!json.is_boolean() && !json.is_number_integer()) return (problem = "expected true or false", false);
    value = json.is_boolean() ? json.get<bool>() : json.get<long long>() != 0;
    return true;
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (!json.is_number()) return (problem = "expected a number", false);
    if (!detail::NumberFits<T>(json)) return (problem = "number " + json.dump() + " is out of range", false);
    value = json.get<T>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) return (problem = "expected a string", false);
    value = json.get<std::string>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    if (json.is_number_integer()) {
      // Checks the range of the underlying type only, so a number that matches no enumerator is
      // still accepted.
      if (!detail::NumberFits<std::underlying_type_t<T>>(json))
        return (problem = "enum value " + json.dump() + " is out of range", false);
      value = static_cast<T>(json.get<long long>());
      return true;
    }
    if constexpr (EnumNames<T>::kDefined) {
      if (json.is_string()) {
        const auto& names = EnumNames<T>::kNames;
        // The index becomes the enum value, so the values must run from zero without gaps: a match
        // on the third name gives 2.
        for (std::size_t i = 0; i < names.size(); ++i)
          if (names[i] == json.get<std::string>()) return (value = static_cast<T>(i), true);
        return (problem = "unknown name '" + json.get<std::string>() + "'", false);
      }
    }
    return (problem = "expected an enum value", false);
  } else if constexpr (std::is_same_v<T, glm::vec4>) {
    return detail::DecodeColor(json, value, problem);
  } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3>) {
    return detail::DecodeVec(json, value, problem);
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    // Content writes rotations as Euler angles in degrees; copies write the exact quaternion.
    glm::vec3 euler;
    glm::vec4 xyzw;
    if (json.is_array() && json.size() == 3 && detail::DecodeVec(json, euler, problem))
      return (value = EulerToQuat(euler), true);
    // glm's constructor takes w first, hence the reordering. Normalising removes any drift in
    // length from the stored numbers.
    if (json.is_array() && json.size() == 4 && detail::DecodeVec(json, xyzw, problem))
      return (value = glm::normalize(glm::quat(xyzw.w, xyzw.x, xyzw.y, xyzw.z)), true);
    // Also reached when an array of the right size holds a bad number, and this text then replaces
    // the more specific message.
    return (problem = "expected Euler angles [x, y, z] or a quaternion [x, y, z, w]", false);
  } else if constexpr (IsStdVector<T>::value) {
    if (!json.is_array()) return (problem = "expected an array", false);
    T result;
    result.reserve(json.size());
    for (const Json& element : json) {
      // Each element starts from its type's defaults, so fields missing from the JSON do not
      // inherit from the vector's old contents.
      typename T::value_type item{};
      if (!Decode(element, item, problem)) return false;
      result.push_back(std::move(item));
    }
    value = std::move(result);
    return true;
  } else if constexpr (IsStdArray<T>::value) {
    if (!json.is_array() || json.size() != value.size())
      return (problem = "expected an array of " + std::to_string(value.size()), false);
    // Starts from the current elements, unlike the vector case, so a nested type keeps the fields
    // its JSON leaves out. Working on a copy means one bad element discards the whole change.
    T result = value;
    for (std::size_t i = 0; i < result.size(); ++i)
      if (!Decode(json[i], result[i], problem)) return false;
    value = std::move(result);
    return true;
  } else if constexpr (IsRef<T>::value) {
    using Target = typename std::remove_pointer_t<decltype(value.Get())>;
    if (json.is_null()) return (value = nullptr, true);
    Object* target = detail::ResolveRefTarget(_refs, json);
    if (!target) return (problem = "names no object in this content: " + json.dump(), false);
    if constexpr (std::is_same_v<Target, GameObject>) {
      if (auto* object = dynamic_cast<GameObject*>(target)) return (value = object, true);
      // The cast relies on the codec returning nothing but a GameObject or a Component. A
      // reference naming a component thus resolves to the object that carries it.
      return (value = &static_cast<Component*>(target)->GetGameObject(), true);
    } else {
      // An exact match wins. Otherwise the target's object is searched, so content may name the
      // object, or another component on it, and still reach the wanted type.
      if (auto* typed = dynamic_cast<Target*>(target)) return (value = typed, true);
      GameObject* object = dynamic_cast<GameObject*>(target);
      if (!object) object = &static_cast<Component*>(target)->GetGameObject();
      if (Target* component = object->GetComponent<Target>()) return (value = component, true);
      return (problem = "object '" + object->Name() + "' has no " + std::string(Target::kTypeName), false);
    }
  } else if constexpr (IsAssetRef<T>::value) {
    if (json.is_null()) return (value = T(), true);
    if (!json.is_string()) return (problem = "expected an asset path", false);
    T loaded(json.get<std::string>());
    // Loading happens in a temporary, so a missing asset leaves the old path and asset in place.
    if (!loaded.Load(GetResources()))
      return (problem = "asset '" + json.get<std::string>() + "' not found", false);
    value = std::move(loaded);
    return true;
  } else if constexpr (HasVisitFields<T>) {
    if (!json.is_object()) return (problem = "expected an object", false);
    // The visitor takes a mutable node, so the const input has to be copied first.
    Json copy = json;
    FieldVisitor nested(Mode::Read, copy, _refs, _context);
    // Reads straight into the value, so absent fields stay as they are. A bad inner field is
    // logged under its own name by the nested visitor, and the object as a whole still counts as
    // decoded.
    value.VisitFields(nested);
    return true;
  } else {
    static_assert(sizeof(T) == 0, "this field type has no content form");
  }
}

}  // namespace engine
