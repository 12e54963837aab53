/*
 * Combines the canvas groups on an object and its ancestors into one state. Resolve starts from
 * the defaults, climbs to the root and applies each object's groups on the way back down. That
 * order matters, because a group that ignores its parents discards what was folded before it.
 */
#include "platform/ui/CanvasGroup.h"

#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace engine {

void CanvasGroup::VisitFields(FieldVisitor& fields) {
  fields("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts)("ignoreParentGroups",
                                                                                         ignoreParentGroups);
}

void CanvasGroup::Apply(const GameObject& object, CanvasGroupState& state) {
  for (const auto& component : object.Components())
    if (const CanvasGroup* group = GameObject::As<CanvasGroup>(component.get());
        group && !component->IsDestroyQueued())
      group->Fold(state);
}

void CanvasGroup::Fold(CanvasGroupState& state) const {
  if (!IsActiveAndEnabled()) return;
  // Parents at 0.5 and a group at 0.8 then give 0.8, not 0.4; groups earlier on the same object
  // are discarded too.
  if (ignoreParentGroups) state = CanvasGroupState{};
  state.alpha *= alpha;
  state.interactable = state.interactable && interactable;
  state.blocksRaycasts = state.blocksRaycasts && blocksRaycasts;
}

void CanvasGroup::Apply(const std::vector<CanvasGroup*>& groups, CanvasGroupState& state) {
  for (const CanvasGroup* group : groups) group->Fold(state);
}

CanvasGroupState CanvasGroup::Resolve(const GameObject& object) {
  CanvasGroupState state;
  ResolveInto(object.GetTransform(), state);
  return state;
}

void CanvasGroup::ResolveInto(const Transform& transform, CanvasGroupState& state) {
  // The root's groups first, so the walk up the chain needs no list of its own.
  if (const Transform* parent = transform.Parent()) ResolveInto(*parent, state);
  Apply(transform.GetGameObject(), state);
}

}  // namespace engine
