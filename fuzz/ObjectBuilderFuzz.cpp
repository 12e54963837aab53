#include <memory>
#include <string_view>

#include "fuzz/FuzzComponents.h"
#include "fuzz/FuzzEntry.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"

namespace fuzzing {
namespace {

// Templates the input may name ("Things/Pair", "Things/Single"), read once for the whole run.
std::shared_ptr<engine::Resources> TemplateStore() {
  static const auto resources = std::make_shared<engine::Resources>(CLADEWORKS_FUZZ_TEMPLATES_DIR);
  return resources;
}

std::shared_ptr<engine::TypeRegistry> Types() {
  static const auto types = [] {
    auto registry = std::make_shared<engine::TypeRegistry>();
    registry->Register<EveryField>();
    return registry;
  }();
  return types;
}

}  // namespace

int ObjectBuilder(const std::uint8_t* data, std::size_t size) {
  const engine::LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto json = engine::Resources::ParseJsonText(text, "Fuzz/Input");
  if (!json) return 0;
  engine::World world({.types = Types(), .resources = TemplateStore()});
  // As a scene when it has objects, as a template otherwise; a copy of what was built goes through the
  // serialiser and back.
  engine::SceneAsset scene{.path = "Fuzz/Input", .name = "Input", .root = *json};
  if (json->is_object() && json->contains("objects")) world.LoadScene(scene);
  engine::Prefab prefab{.path = "Fuzz/Input", .name = "Input", .root = std::move(*json)};
  if (engine::GameObject* built = world.Instantiate(prefab)) {
    world.Instantiate(*built);
    world.Destroy(*built);
  }
  world.Run(2, 1.0f / 60.0f);
  world.Quit();
  return 0;
}

}  // namespace fuzzing

CLADEWORKS_FUZZ_ENTRY(ObjectBuilder)
