#pragma once

namespace engine {
class TypeRegistry;
}

namespace Brenvik {

// Makes the first game's hint, patient and guided walk known to content.
void RegisterTutorialComponents(engine::TypeRegistry& types);

}  // namespace Brenvik
