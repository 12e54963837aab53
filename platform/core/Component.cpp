/*
 * Answers a component's questions through its object and world, and turns changes of the enabled
 * flag into steps that the world carries out. GetTransform and GetWorld use the object pointer
 * unchecked, so they need an attached component; SetEnabled and IsActiveAndEnabled also work
 * before that.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

Component::~Component() = default;

void Component::VisitFields(FieldVisitor& /*fields*/) {}

Transform& Component::GetTransform() const {
  return _gameObject->GetTransform();
}

World& Component::GetWorld() const {
  return _gameObject->GetWorld();
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  // Stored before the world is called, so IsActiveAndEnabled already gives the new answer during
  // the enable or disable step.
  _enabled = enabled;
  // Noted even for an inactive object, where no step follows.
  if (_gameObject) GetWorld().NoteStructureChange();
  // Enable steps are owed only to components that have had their creation step on an active object.
  if (!_awoken || !_gameObject->ActiveInHierarchy()) return;
  if (enabled) {
    GetWorld().EnableComponent(*this);
  } else {
    GetWorld().DisableComponent(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!IsAlive() || !_gameObject->ActiveInHierarchy()) {
    LogWarning("routine not started: object '" + _gameObject->Name() + "' is inactive");
    return {};
  }
  return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  GetWorld().Routines().StopAll(*this);
}

}  // namespace engine
