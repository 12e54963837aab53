/*
 * Reads and writes typed preferences in the bound store, under keys that GetKey extends with a
 * prefix and a version. With no store bound, reads return their defaults, while writes and
 * deletions are dropped with a warning from Writable. The getters first let HoldsOtherKind check
 * the stored type and overwrite a mismatch with the default. Booleans and counters are built on
 * the integer methods and share these rules.
 */
#include "services/ADataManager.h"

#include <limits>

#include "platform/core/Log.h"

namespace Brenvik::Toolvane {

std::string ADataManager::GetKey(std::string_view key) {
  // With version 2, the key "gold" is stored as the prefix followed by "gold2". A change of prefix
  // or version therefore makes values saved under the old names unreachable through these methods.
  return std::string(_prefix) + std::string(key) + std::to_string(_version);
}

// Guards the methods that change the store, so that a lost write shows in the log. Reads test
// _store themselves and stay silent.
bool ADataManager::Writable(std::string_view key) {
  if (_store) return true;
  engine::LogWarning("[Toolvane] no preferences store bound: '" + std::string(key) + "' is not kept");
  return false;
}

bool ADataManager::HasKey(std::string_view key) {
  return _store && _store->HasKey(GetKey(key));
}

void ADataManager::DeleteKey(std::string_view key) {
  if (Writable(key)) _store->DeleteKey(GetKey(key));
}

void ADataManager::DeleteAll(bool forceDeletion) {
  // The "*" only fills the warning text. The call goes to the whole store and does not pass
  // through GetKey, so it is not narrowed to this prefix and version.
  if (forceDeletion && Writable("*")) _store->DeleteAll();
}

void ADataManager::ForceSave() {
  // A store that is not persistent may report a failed save without a warning, since nothing was
  // expected to outlast the run.
  if (_store && !_store->Save() && _store->IsPersistent())
    engine::LogWarning("[Toolvane] saving the preferences failed; the changes stay pending");
}

namespace {

using ValueKind = engine::PreferencesStore::ValueKind;

std::string_view KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Int:
      return "an integer";
    case ValueKind::Float:
      return "a float";
    case ValueKind::String:
      return "a string";
    case ValueKind::None:
      break;
  }
  return "nothing";
}

}  // namespace

bool ADataManager::HoldsOtherKind(std::string_view key, ValueKind wanted) {
  const ValueKind stored = _store ? _store->KindOf(GetKey(key)) : ValueKind::None;
  // A missing value is no mismatch: the getter returns the default and writes nothing.
  if (stored == ValueKind::None || stored == wanted) return false;
  // Left as it is, the value would read as the default on every launch and never be mended: it is
  // reported once and replaced by the default, which the next flush writes.
  engine::LogWarning("[Toolvane] stored value of '" + std::string(key) + "' is " +
                     std::string(KindName(stored)) + ", not " + std::string(KindName(wanted)) +
                     ": it is replaced by the default");
  return true;
}

std::int32_t ADataManager::GetInt(std::string_view key, std::int32_t defaultValue) {
  if (!_store) return defaultValue;
  // After the replacement the read below finds an integer again and returns the default just
  // written.
  if (HoldsOtherKind(key, ValueKind::Int)) _store->SetInt(GetKey(key), defaultValue);
  return _store->GetInt(GetKey(key), defaultValue);
}

std::int32_t ADataManager::Increment(std::string_view key, std::int32_t defaultValue) {
  // A missing key counts from the default: with 0 the first call stores and returns 1. With no
  // store bound, each such call returns 1 again.
  const std::int32_t current = GetInt(key, defaultValue);
  // Counters stop at the largest value instead of wrapping round to negative ones.
  const std::int32_t next = current == std::numeric_limits<std::int32_t>::max() ? current : current + 1;
  SetInt(key, next);
  return next;
}

void ADataManager::SetInt(std::string_view key, std::int32_t value) {
  if (Writable(key)) _store->SetInt(GetKey(key), value);
}

bool ADataManager::GetBool(std::string_view key, bool defaultValue) {
  // Only 1 reads as true; a stored 2 gives false even when the default is true.
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void ADataManager::SetBool(std::string_view key, bool value) {
  SetInt(key, value ? 1 : 0);
}

float ADataManager::GetFloat(std::string_view key, float defaultValue) {
  if (!_store) return defaultValue;
  // An integer is not converted: a stored 3 read here with the default 0.5 is overwritten and
  // gives 0.5. A key must therefore keep to one type of getter and setter.
  if (HoldsOtherKind(key, ValueKind::Float)) _store->SetFloat(GetKey(key), defaultValue);
  return _store->GetFloat(GetKey(key), defaultValue);
}

void ADataManager::SetFloat(std::string_view key, float value) {
  if (Writable(key)) _store->SetFloat(GetKey(key), value);
}

std::string ADataManager::GetString(std::string_view key, std::string_view value) {
  if (!_store) return std::string(value);
  // Numbers are not turned into text either: a stored integer 7 read with the default "none"
  // becomes "none".
  if (HoldsOtherKind(key, ValueKind::String)) _store->SetString(GetKey(key), value);
  return _store->GetString(GetKey(key), value);
}

void ADataManager::SetString(std::string_view key, std::string_view value) {
  if (Writable(key)) _store->SetString(GetKey(key), value);
}

}  // namespace Brenvik::Toolvane
