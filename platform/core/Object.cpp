#include "platform/core/Object.h"

namespace engine {

Object::Object() : _liveness(std::make_shared<Liveness>()) {}

// An object that is freed reads as absent even when it was never destroyed through the world
// (a component that failed to attach, say).
Object::~Object() {
  _liveness->alive = false;
}

}  // namespace engine
