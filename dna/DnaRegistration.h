#pragma once

namespace engine {
class TypeRegistry;
}

namespace Brenvik {

// Makes the dinosaur catalogue components known to content.
void RegisterDnaComponents(engine::TypeRegistry& types);

}  // namespace Brenvik
