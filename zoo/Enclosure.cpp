#include "zoo/Enclosure.h"

#include "dna/DinoManager.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/ui/UiImage.h"

namespace Brenvik {

void Enclosure::VisitFields(engine::FieldVisitor& fields) {
  fields("id", id)("spawnPos", spawnPos)("spriteDino", spriteDino);
}

void Enclosure::Start() {
  UpdateEnclosure();
}

void Enclosure::UpdateEnclosure() {
  DinoManager* catalogue = DinoManager::Instance();
  if (!catalogue || !spriteDino) return;
  if (!catalogue->IsDinoUnlock(id)) {
    spriteDino->sprite = catalogue->missingDino;
    return;
  }
  for (const Dino& dino : catalogue->dinos) {
    if (dino.id != id) continue;
    spriteDino->sprite = dino.iconOutline;
    return;
  }
  // An unlock flag for an id the catalogue no longer has: nothing to show but the unknown picture.
  spriteDino->sprite = catalogue->missingDino;
}

}  // namespace Brenvik
