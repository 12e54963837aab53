/*
 * Supplies a component that writes its lifecycle calls into a shared list of strings, and a type
 * registry that knows it, so that a test can compare the exact order of calls with an expected
 * list.
 */
#pragma once

// Small components that record what the world calls on them, shared by the core tests.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace coretest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
  ENGINE_COMPONENT(Recorder)

  std::string label = "r";
  // Stays null until a test sets it; until then Note drops its entries while the two counters
  // still advance.
  std::shared_ptr<Journal> journal;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Recorder> partner;
  engine::Ref<engine::Transform> bone;
  int updates = 0;
  int fixedUpdates = 0;

  void VisitFields(engine::FieldVisitor& fields) override {
    // The journal and the counters are not visited, so only these four values are exposed as
    // fields.
    fields("label", label)("target", target)("partner", partner)("bone", bone);
  }

  void Note(const std::string& what) {
    if (journal) journal->push_back(label + "." + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  // Counted but kept out of the journal, so expected journals do not depend on how many fixed
  // steps a frame runs.
  void FixedUpdate() override { ++fixedUpdates; }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

inline std::shared_ptr<engine::TypeRegistry> Types() {
  auto types = std::make_shared<engine::TypeRegistry>();
  types->Register<Recorder>();
  return types;
}

}  // namespace coretest
