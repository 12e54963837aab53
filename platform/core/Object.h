#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class World;

// Shared between an object and every reference to it; flipped once, when the object is destroyed.
struct Liveness {
  bool alive = true;
};

// Base of scene objects and components: identity and the liveness token that references check.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // Unique within a world, never reused; 0 until the object joins a world.
  std::uint64_t InstanceId() const { return _instanceId; }
  // False from the moment the world destroys the object (see World for when that is).
  bool IsAlive() const { return _liveness->alive; }
  const std::shared_ptr<Liveness>& LivenessToken() const { return _liveness; }

 protected:
  Object();

 private:
  friend class World;
  std::shared_ptr<Liveness> _liveness;
  std::uint64_t _instanceId = 0;
};

}  // namespace engine
