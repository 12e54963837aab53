#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PreferencesStore.h"
#include "services/JsonRecord.h"

namespace Brenvik::Toolvane {

// The keyed store every service and data holder goes through. Callers pass logical keys; the entry
// handed to the preferences store is _prefix + key + _version, so "LEVEL" is kept as LEVEL1.
// Encodings: bool as the integer 1 or 0 (true only when exactly 1), objects as JSON text.
// Setters never flush; ForceSave does. An absent key always reads as the caller's default.
//
// It is static by design, so it must be bound to the running world's store before use (the services
// bootstrap does it); while unbound, reads give the defaults and writes are dropped with a warning.
class ADataManager {
 public:
  static void Bind(engine::PreferencesStore* store) { _store = store; }
  static engine::PreferencesStore* BoundStore() { return _store; }

  static std::string GetKey(std::string_view key);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Erases the whole preferences store, entries not written through this class included, but only
  // when `forceDeletion` is true.
  static void DeleteAll(bool forceDeletion);
  static void ForceSave();

  // A stored value of another kind (a string under an integer key) reads as the default, is logged
  // once and is replaced by the default.
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
  static void SetInt(std::string_view key, std::int32_t value);
  // Adds one to the integer under `key` (absent: `defaultValue`), stopping at the largest int32, and
  // returns the new value.
  static std::int32_t Increment(std::string_view key, std::int32_t defaultValue);
  static bool GetBool(std::string_view key, bool defaultValue);
  static void SetBool(std::string_view key, bool value);
  static float GetFloat(std::string_view key, float defaultValue);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view value);
  static void SetString(std::string_view key, std::string_view value);

  // `value` is the default JSON text, used when the key is absent. Stored text that is not valid JSON
  // for a T is logged and the default text is used instead.
  template <class T>
  static T GetObject(std::string_view key, std::string_view value) {
    T result{};
    if (HasKey(key) && ParseInto(GetString(key, value), result, key)) return result;
    ParseInto(value, result, key);
    return result;
  }
  template <class T>
  static void SetObject(std::string_view key, const T& value) {
    SetString(key, JsonRecord::ToJson(value).dump());
  }

  // Arrays are kept as one string entry holding a JSON array of the elements (each element encoded as
  // SetObject would encode it), so they read back in order and in full. `value` is the default array,
  // used when the key is absent or its text is not such an array.
  template <class T>
  static std::vector<T> GetArray(std::string_view key, const std::vector<T>& value) {
    std::vector<T> result;
    if (HasKey(key) && ParseInto(GetString(key, ""), result, key)) return result;
    return value;
  }
  template <class T>
  static void SetArray(std::string_view key, const std::vector<T>& value) {
    SetString(key, JsonRecord::ToJson(value).dump());
  }

 private:
  static constexpr std::int32_t _version = 1;
  static constexpr std::string_view _prefix = "";

  template <class T>
  static bool ParseInto(std::string_view text, T& result, std::string_view key) {
    const engine::Json json = JsonRecord::Parse(text);
    if (json.is_discarded()) {
      engine::LogWarning("[Toolvane] stored value of '" + std::string(key) + "' is not JSON");
      return false;
    }
    return JsonRecord::FromJson(json, result, "[Toolvane] stored value of '" + std::string(key) + "'");
  }
  static bool Writable(std::string_view key);
  static bool HoldsOtherKind(std::string_view key, engine::PreferencesStore::ValueKind wanted);

  static inline engine::PreferencesStore* _store = nullptr;
};

}  // namespace Brenvik::Toolvane
