#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "frame/QXBehaviour.h"

namespace engine {
struct Prefab;
}

namespace Brenvik {

// Picks and loads the level map template: level n uses "Maps/Map" + (n - 1); past the last map a
// random one from ignoreFirstMapRandom on is chosen and kept until a win clears mapLast. Loaded
// templates stay cached for the life of the component.
class ResourcesManager final : public QXBehaviour {
  ENGINE_COMPONENT(ResourcesManager)

  static constexpr std::string_view PATH_MAP = "Maps/";

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;

  std::shared_ptr<engine::Prefab> GetMap();
  // The template of map `num`, wrapped round the number of maps; nullptr when it is missing.
  std::shared_ptr<engine::Prefab> GetMapAt(int num);

  const std::shared_ptr<engine::Prefab>& mapLast() const { return _mapLast; }
  void SetMapLast(std::shared_ptr<engine::Prefab> map) { _mapLast = std::move(map); }

  // Lowest map index the random choice may pick.
  int ignoreFirstMapRandom = 0;
  int numberMaps = 0;

 private:
  std::vector<std::shared_ptr<engine::Prefab>> _maps;
  std::shared_ptr<engine::Prefab> _mapLast;
};

}  // namespace Brenvik
