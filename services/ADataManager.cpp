#include "services/ADataManager.h"

#include "platform/core/Log.h"

namespace Brenvik::Toolvane {

std::string ADataManager::GetKey(std::string_view key) {
  return std::string(_prefix) + std::string(key) + std::to_string(_version);
}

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
  if (forceDeletion && Writable("*")) _store->DeleteAll();
}

void ADataManager::ForceSave() {
  if (_store && !_store->Save() && _store->IsPersistent())
    engine::LogWarning("[Toolvane] saving the preferences failed; the changes stay pending");
}

std::int32_t ADataManager::GetInt(std::string_view key, std::int32_t defaultValue) {
  return _store ? _store->GetInt(GetKey(key), defaultValue) : defaultValue;
}

void ADataManager::SetInt(std::string_view key, std::int32_t value) {
  if (Writable(key)) _store->SetInt(GetKey(key), value);
}

bool ADataManager::GetBool(std::string_view key, bool defaultValue) {
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void ADataManager::SetBool(std::string_view key, bool value) {
  SetInt(key, value ? 1 : 0);
}

float ADataManager::GetFloat(std::string_view key, float defaultValue) {
  return _store ? _store->GetFloat(GetKey(key), defaultValue) : defaultValue;
}

void ADataManager::SetFloat(std::string_view key, float value) {
  if (Writable(key)) _store->SetFloat(GetKey(key), value);
}

std::string ADataManager::GetString(std::string_view key, std::string_view value) {
  return _store ? _store->GetString(GetKey(key), value) : std::string(value);
}

void ADataManager::SetString(std::string_view key, std::string_view value) {
  if (Writable(key)) _store->SetString(GetKey(key), value);
}

}  // namespace Brenvik::Toolvane
