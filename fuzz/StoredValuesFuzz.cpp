#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzEntry.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "services/ADataManager.h"

namespace fuzzing {
namespace {

// The shape of the records the game keeps as JSON text (the zoo's population, per-network revenue).
struct StoredEntity {
  int id = 0;
  int level = 1;
  std::string name;
  void VisitFields(engine::FieldVisitor& fields) { fields("id", id)("level", level)("name", name); }
};
struct StoredZoo {
  std::vector<StoredEntity> entities;
  void VisitFields(engine::FieldVisitor& fields) { fields("entities", entities); }
};

}  // namespace

int StoredValues(const std::uint8_t* data, std::size_t size) {
  using Brenvik::Toolvane::ADataManager;
  if (size == 0) return 0;
  const engine::LogCapture quiet;
  auto store = engine::PreferencesStore::InMemory();
  ADataManager::Bind(store.get());
  // The first byte picks the kind the damaged value was stored as; the rest is the value.
  const std::string value(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string key = ADataManager::GetKey("VALUE");
  switch (data[0] % 3) {
    case 0:
      store->SetString(key, value);
      break;
    case 1: {
      // A number the text spells (2147483647, the counter at its top), or some integer for any other text.
      std::int32_t number = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
      if (error != std::errc()) number = static_cast<std::int32_t>(std::hash<std::string>{}(value));
      store->SetInt(key, number);
      break;
    }
    default:
      store->SetFloat(key, static_cast<float>(value.size()) * 1e37f);
      break;
  }
  ADataManager::GetObject<StoredZoo>("VALUE", "{\"entities\": []}");
  ADataManager::GetObject<std::map<std::string, double>>("VALUE", "{}");
  ADataManager::GetObject<std::vector<int>>("VALUE", "[]");
  ADataManager::Increment("VALUE", 0);
  ADataManager::GetFloat("VALUE", 0.5f);
  ADataManager::GetBool("VALUE", true);
  ADataManager::GetString("VALUE", "");
  ADataManager::Bind(nullptr);
  return 0;
}

}  // namespace fuzzing

CLADEWORKS_FUZZ_ENTRY(StoredValues)
