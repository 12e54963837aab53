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
  Apply(object.GetComponents<CanvasGroup>(), state);
}

void CanvasGroup::Apply(const std::vector<CanvasGroup*>& groups, CanvasGroupState& state) {
  for (const CanvasGroup* group : groups) {
    if (!group->IsActiveAndEnabled()) continue;
    if (group->ignoreParentGroups) state = CanvasGroupState{};
    state.alpha *= group->alpha;
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
  }
}

CanvasGroupState CanvasGroup::Resolve(const GameObject& object) {
  std::vector<const GameObject*> chain;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) chain.push_back(&t->GetGameObject());
  CanvasGroupState state;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) Apply(**it, state);
  return state;
}

}  // namespace engine
