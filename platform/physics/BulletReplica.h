#pragma once

#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {

class PhysicsWorld;

// A bare Bullet world holding copies of a PhysicsWorld's objects as they stand: the same shapes, poses,
// masses, velocities, flags, activation states and layer filter (bodies awake in the world are kept
// awake, as their owners keep them), and none of the wrapper's work around
// the step (transform sync, moved bodies, the trigger scan). Stepping it beside the real world shows what
// the engine adds to Bullet's own cost. The shapes are shared, not copied: the replica must not outlive
// the world it was made from.
class BulletReplica {
 public:
  explicit BulletReplica(const PhysicsWorld& original);
  ~BulletReplica();
  BulletReplica(const BulletReplica&) = delete;
  BulletReplica& operator=(const BulletReplica&) = delete;

  // One simulation step of `dt` seconds, as PhysicsWorld::Step runs it.
  void Step(float dt);
  int ObjectCount() const { return static_cast<int>(_objects.size()); }
  int DynamicBodyCount() const { return _dynamicBodies; }

 private:
  std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  std::vector<std::unique_ptr<btCollisionObject>> _objects;
  int _dynamicBodies = 0;
};

}  // namespace engine
