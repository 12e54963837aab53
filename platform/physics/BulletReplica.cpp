/*
 * Copies the collision objects of a physics world into a separate Bullet world and steps that one
 * by itself. The constructor walks the source's object array, makes a rigid body or a plain
 * collision object for each entry and keeps the copies in `_objects`. Shapes, user pointers and
 * the pair filter still refer to the source's data. The destructor takes the copies out of the
 * world before the members are destroyed.
 */
#include "platform/physics/BulletReplica.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PairFilter.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Bullet hands out inverse inertia, but the construction info wants the plain values. Zero stands
// for "cannot turn about this axis" and stays zero: (0.5, 0, 4) gives (2, 0, 0.25).
btVector3 Inverted(const btVector3& v) {
  auto invert = [](btScalar x) { return x != btScalar(0) ? btScalar(1) / x : btScalar(0); };
  return {invert(v.x()), invert(v.y()), invert(v.z())};
}

std::unique_ptr<btRigidBody> CopyBody(const btRigidBody& original) {
  const btScalar inverseMass = original.getInvMass();
  const btScalar mass = inverseMass != btScalar(0) ? btScalar(1) / inverseMass : btScalar(0);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr,
                                                const_cast<btCollisionShape*>(original.getCollisionShape()),
                                                Inverted(original.getInvInertiaDiagLocal()));
  // With a null motion state, Bullet takes the starting pose from here.
  info.m_startWorldTransform = original.getWorldTransform();
  info.m_friction = original.getFriction();
  info.m_rollingFriction = original.getRollingFriction();
  info.m_restitution = original.getRestitution();
  info.m_linearDamping = original.getLinearDamping();
  info.m_angularDamping = original.getAngularDamping();
  auto body = std::make_unique<btRigidBody>(info);
  // The mass alone can mark a body static; the kinematic bit arrives only with these flags.
  body->setCollisionFlags(original.getCollisionFlags());
  // Set before the body is added, because addRigidBody overwrites a dynamic body's gravity with
  // the world's unless a flag here forbids it.
  body->setFlags(original.getFlags());
  body->setGravity(original.getGravity());
  body->setLinearFactor(original.getLinearFactor());
  body->setAngularFactor(original.getAngularFactor());
  body->setLinearVelocity(original.getLinearVelocity());
  body->setAngularVelocity(original.getAngularVelocity());
  body->setSleepingThresholds(original.getLinearSleepingThreshold(), original.getAngularSleepingThreshold());
  // The pair filter reads ObjectInfo through this pointer, so it must be set before the body
  // enters the world.
  body->setUserPointer(original.getUserPointer());
  return body;
}

std::unique_ptr<btCollisionObject> CopyObject(const btCollisionObject& original) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(const_cast<btCollisionShape*>(original.getCollisionShape()));
  object->setWorldTransform(original.getWorldTransform());
  object->setCollisionFlags(original.getCollisionFlags());
  object->setFriction(original.getFriction());
  object->setRestitution(original.getRestitution());
  object->setUserPointer(original.getUserPointer());
  return object;
}

}  // namespace

BulletReplica::BulletReplica(const PhysicsWorld& original)
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())) {
  const btDiscreteDynamicsWorld& source = *original._world;
  _world->setGravity(source.getGravity());
  // The same layer matrix decides which pairs Bullet considers, so both worlds test the same pairs.
  _world->getPairCache()->setOverlapFilterCallback(original._filter.get());
  // Bounding boxes are refreshed for active objects only, so sleeping ones cost less.
  _world->setForceUpdateAllAabbs(false);
  const btCollisionObjectArray& objects = source.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject& object = *objects[i];
    if (const btRigidBody* body = btRigidBody::upcast(&object)) {
      auto copy = CopyBody(*body);
      _world->addRigidBody(copy.get());
      // Bodies awake in the scene stay awake here: in the scene their owners write a velocity every step
      // (a walking creature), which a bare world has nobody to do; asleep, they would cost nothing.
      const bool awake = body->isActive() && !body->isStaticOrKinematicObject();
      // Forced after the add, since addRigidBody itself puts static bodies to sleep.
      copy->forceActivationState(awake ? DISABLE_DEACTIVATION : body->getActivationState());
      if (!copy->isStaticOrKinematicObject()) ++_dynamicBodies;
      _objects.push_back(std::move(copy));
    } else {
      auto copy = CopyObject(object);
      _world->addCollisionObject(copy.get());
      copy->forceActivationState(object.getActivationState());
      _objects.push_back(std::move(copy));
    }
  }
}

BulletReplica::~BulletReplica() {
  // `_objects` is declared after `_world` and so destroyed before it; without this loop the world
  // would be left with pointers to dead objects.
  for (auto it = _objects.rbegin(); it != _objects.rend(); ++it) _world->removeCollisionObject(it->get());
}

void BulletReplica::Step(float dt) {
  // Zero substeps makes Bullet run a single step of exactly `dt`, with no accumulated time or
  // interpolation.
  _world->stepSimulation(dt, 0, dt);
}

}  // namespace engine
