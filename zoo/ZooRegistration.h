#pragma once

namespace engine {
class TypeRegistry;
}

namespace Brenvik {

// Makes the zoo, enclosure and feeding-area components known to content.
void RegisterZooComponents(engine::TypeRegistry& types);

}  // namespace Brenvik
