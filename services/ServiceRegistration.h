#pragma once

namespace engine {
class TypeRegistry;
}

namespace Brenvik::Toolvane {

// Makes the service components known to content (the services root template names them).
void RegisterServiceComponents(engine::TypeRegistry& types);

}  // namespace Brenvik::Toolvane
