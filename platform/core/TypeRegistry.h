#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Component;

// The component types that content files and copies can name. Filled once at start-up by each
// library's registration function, then shared read-only by worlds.
class TypeRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  void Register() {
    Register(std::string(T::kTypeName), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
  }
  void Register(std::string name, Factory factory) { _factories[std::move(name)] = std::move(factory); }

  std::unique_ptr<Component> Create(std::string_view name) const;
  bool Has(std::string_view name) const { return _factories.find(name) != _factories.end(); }

 private:
  std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace engine
