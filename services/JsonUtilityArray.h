#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Resources.h"
#include "services/JsonRecord.h"
#include "services/ObjectJson.h"

namespace Brenvik::Toolvane {

// Converts between a bare JSON array and an array of records, through the ObjectJson wrapper.
class JsonUtilityArray {
 public:
  // Empty when the text is not a JSON array of T (the reason is logged).
  template <class T>
  static std::vector<T> FromJson(std::string_view str) {
    const std::string wrapped = "{\"data\":" + std::string(str) + "}";
    const auto json = engine::Resources::ParseJsonText(wrapped, "JsonUtilityArray");
    ObjectJson<T> record;
    if (json && !JsonRecord::FromJson(*json, record, "JsonUtilityArray")) record.data.clear();
    return record.data;
  }

  // The compact array text: the wrapper's leading {"data": (8 characters) and closing } are cut off.
  template <class T>
  static std::string ToJson(const std::vector<T>& data) {
    const std::string wrapped = JsonRecord::ToJson(ObjectJson<T>{data}).dump();
    constexpr std::size_t kPrefix = 8;
    if (wrapped.size() < kPrefix + 1) return "[]";
    return wrapped.substr(kPrefix, wrapped.size() - kPrefix - 1);
  }
};

}  // namespace Brenvik::Toolvane
