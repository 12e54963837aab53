#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace engine {

// What the canvas groups above an object (and on it) allow, multiplied down the hierarchy.
struct CanvasGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Fades and locks a whole UI subtree: `alpha` multiplies the alpha of every graphic below, a group
// that is not `interactable` makes every selectable below non-interactable, and one that does not
// `blocksRaycasts` lets presses through all graphics below. `ignoreParentGroups` stops the groups above
// from counting. Disabled groups and groups on inactive objects count for nothing.
class CanvasGroup final : public Component {
  ENGINE_COMPONENT(CanvasGroup)

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void VisitFields(FieldVisitor& fields) override;

  // Folds the groups on `object` into `state`, which holds its parent's state (a group that ignores
  // its parents starts afresh).
  static void Apply(const GameObject& object, CanvasGroupState& state);
  static void Apply(const std::vector<CanvasGroup*>& groups, CanvasGroupState& state);
  // The state for `object` from every group on it and above it.
  static CanvasGroupState Resolve(const GameObject& object);

 private:
  void Fold(CanvasGroupState& state) const;
  static void ResolveInto(const Transform& transform, CanvasGroupState& state);
};

}  // namespace engine
