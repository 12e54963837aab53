/*
 * Builds components by type name through registered factories; an unknown name gives null.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/Component.h"

namespace engine {

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const {
  auto it = _factories.find(name);
  return it == _factories.end() ? nullptr : it->second();
}

}  // namespace engine
