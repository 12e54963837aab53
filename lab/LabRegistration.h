#pragma once

namespace engine {
class TypeRegistry;
}

namespace Brenvik {

// Makes the lab rooms and beds components known to content.
void RegisterLabComponents(engine::TypeRegistry& types);

}  // namespace Brenvik
