/*
 * At level 1 or less, creates one animal from the template at this object's position and rotation
 * and hands it to the lab. The template, lab and free-bed checks come before the instantiation, so
 * a refusal there leaves nothing to undo.
 */
#include "tutorial/TutoDino.h"

#include "animals/Animal.h"
#include "frame/DataManager.h"
#include "lab/LabController.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Brenvik {

void TutoDino::VisitFields(engine::FieldVisitor& fields) {
  fields("dino", dino);
}

void TutoDino::Start() {
  if (DataManager::StoredLevel() > 1) return;
  LabController* lab = LabController::Instance();
  if (!dino || !lab || lab->RoomAvailableCount() < 1) {
    engine::LogWarning("TutoDino: no animal template, no lab or no free bed: the first bed stays empty");
    return;
  }
  const engine::Transform& spot = GetTransform();
  engine::GameObject* object = GetWorld().Instantiate(*dino, spot.Position(), spot.Rotation());
  Animal* animal = object ? object->GetComponent<Animal>() : nullptr;
  if (!animal) {
    engine::LogWarning("TutoDino: '" + dino.Path() + "' is not an animal: the first bed stays empty");
    // An instance without an Animal cannot go to the lab, so it is destroyed rather than left in
    // the scene.
    if (object) GetWorld().Destroy(*object);
    return;
  }
  lab->AddAnimal(*animal);
}

}  // namespace Brenvik
