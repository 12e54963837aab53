#pragma once

namespace engine {
class TypeRegistry;
}

namespace Brenvik {

// Makes the player, character and waypoint-travel components known to content.
void RegisterPlayerComponents(engine::TypeRegistry& types);

}  // namespace Brenvik
