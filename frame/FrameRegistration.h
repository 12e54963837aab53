#pragma once

namespace engine {
class TypeRegistry;
}

namespace Brenvik {

// Makes the game-frame components known to content.
void RegisterFrameComponents(engine::TypeRegistry& types);

}  // namespace Brenvik
