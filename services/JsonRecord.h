#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace Brenvik::Toolvane {

// The services' plain-record JSON facility. Records that list their fields with VisitFields (and arrays
// of them) go through the engine's field visitor, so they use the same rules as content; anything else
// (maps, numbers, strings) goes through nlohmann/json's own conversions. Nothing here throws: a value
// that does not fit logs one line and leaves the target as it was.
class JsonRecord {
 public:
  template <class T>
  static constexpr bool kUsesFields = engine::HasVisitFields<T> || engine::IsStdVector<T>::value;

  template <class T>
  static engine::Json ToJson(const T& value) {
    if constexpr (kUsesFields<T>) {
      engine::Json unused = engine::Json::object();
      engine::FieldVisitor writer(engine::FieldVisitor::Mode::Write, unused, nullptr, "json");
      return writer.Encode(value);
    } else {
      return engine::Json(value);
    }
  }

  // False when `json` does not describe a T; `origin` names the text in the log line.
  template <class T>
  static bool FromJson(const engine::Json& json, T& value, std::string_view origin) {
    if constexpr (kUsesFields<T>) {
      engine::Json copy = json;
      engine::FieldVisitor reader(engine::FieldVisitor::Mode::Read, copy, nullptr, std::string(origin));
      std::string problem;
      if (reader.Decode(json, value, problem)) return true;
      engine::LogWarning(std::string(origin) + ": " + problem);
      return false;
    } else {
      try {
        T parsed = json.template get<T>();
        value = std::move(parsed);
        return true;
      } catch (const nlohmann::json::exception& error) {
        engine::LogWarning(std::string(origin) + ": " + error.what());
        return false;
      }
    }
  }

  // Parses JSON text without throwing; a discarded value when it is malformed.
  static engine::Json Parse(std::string_view text) { return engine::Json::parse(text, nullptr, false); }
};

}  // namespace Brenvik::Toolvane
