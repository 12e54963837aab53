#pragma once

namespace engine {
class TypeRegistry;
}

namespace Brenvik {

// Makes the animals, spawner and sniper station components known to content.
void RegisterAnimalComponents(engine::TypeRegistry& types);

}  // namespace Brenvik
