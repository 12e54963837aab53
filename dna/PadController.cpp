/*
 * Shows one locked dinosaur of the catalogue at a time, as a small model and as a row of elements
 * coloured after its recipe. UpdateCurrentDino picks the first locked one and Page moves on from
 * _index, and both end in DisplayDino, which stores a copy, replaces the model, colours the
 * elements and raises OnSetDino. The element colours come from the machine's keys, so the pad and
 * the machine agree on them. With nothing locked there is no current dinosaur and paging does
 * nothing. Enable is separate from this: it handles the pad as a held item and its look in the
 * HUD.
 */
#include "dna/PadController.h"

#include "animals/Animal.h"
#include "dna/DinoManager.h"
#include "dna/MachineController.h"
#include "dna/UI_MachineButton.h"
#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "player/Character.h"
#include "player/Player.h"

namespace Brenvik {

namespace {

MenuGame* PadHud() {
  return QXBehaviour::game() ? QXBehaviour::game()->menuGame() : nullptr;
}

const std::vector<Dino>* Catalogue() {
  const DinoManager* manager = DinoManager::Instance();
  return manager ? &manager->dinos : nullptr;
}

// Without a manager nothing counts as locked.
bool IsLocked(const Dino& dino) {
  const DinoManager* manager = DinoManager::Instance();
  return manager && !manager->IsDinoUnlock(dino);
}

// The model sits in the hand's pocket while the pad is put away, so it may not have woken yet and the
// animal's own freeze had no body to hold: the body and collider are stilled here directly.
void Still(engine::GameObject& model) {
  if (auto* body = model.GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  if (auto* collider = model.GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

}  // namespace

void PadController::Element::VisitFields(engine::FieldVisitor& fields) {
  fields("meshes", meshes);
}

void PadController::VisitFields(engine::FieldVisitor& fields) {
  fields("_elements", _elements)("_dinoContainer", _dinoContainer)("_defaultDNAMat", _defaultDNAMat)(
      "padButton", padButton);
}

void PadController::Awake() {
  QXSingleton::Awake();
  if (Instance() != this) return;
  if (padButton) padButton->onClick.AddListener(*this, [this] { Enable(true); });
}

void PadController::Start() {
  // The HUD is reached through the game, which the scene creates after the player's rig that carries
  // the pad: its paging buttons are wired here rather than at creation.
  if (MenuGame* hud = PadHud()) {
    if (hud->bNextDino) hud->bNextDino->onClick.AddListener(*this, [this] { Next(); });
    if (hud->bPrevDino) hud->bPrevDino->onClick.AddListener(*this, [this] { Previous(); });
  }
  Enable(false);
  UpdateCurrentDino();
}

// Passing true works as a toggle: a pad already in hand is put away and the code falls through to
// the HUD's off state, which is why only the taking-out branch returns early. Passing false
// touches the HUD alone and leaves the held item as it is.
void PadController::Enable(bool enable) {
  Character* character = player() ? player()->character.Get() : nullptr;
  if (enable && character) {
    if (character->CurrentItem() == Character::ItemType::Pad) {
      character->EnableItem(Character::ItemType::None, false);
    } else {
      character->EnableItem(Character::ItemType::Pad, false);
      if (MenuGame* hud = PadHud()) {
        if (hud->iPad) hud->iPad->sprite = hud->sPadOn;
        if (hud->padPanel) hud->padPanel->SetActive(true);
      }
      return;
    }
  }
  if (MenuGame* hud = PadHud()) {
    if (hud->iPad) hud->iPad->sprite = hud->sPadOff;
    if (hud->padPanel) hud->padPanel->SetActive(false);
  }
}

void PadController::UpdateCurrentDino() {
  const std::vector<Dino>* dinos = Catalogue();
  // Emptied before the search, so that a missing catalogue or a fully unlocked one leaves no
  // current dinosaur, which is what stops Page.
  _currentDino.reset();
  if (!dinos) return;
  for (std::size_t i = 0; i < dinos->size(); ++i) {
    if (!IsLocked((*dinos)[i])) continue;
    _index = static_cast<std::int32_t>(i);
    DisplayDino((*dinos)[i]);
    return;
  }
}

void PadController::Next() {
  Page(1);
}

void PadController::Previous() {
  Page(-1);
}

void PadController::Page(int step) {
  const std::vector<Dino>* dinos = Catalogue();
  if (!_currentDino || !dinos || dinos->empty()) return;
  // Signed, because a step of -1 from index 0 would wrap around in an unsigned type.
  const auto count = static_cast<std::int32_t>(dinos->size());
  // As many tries as entries make one full circle, so the search ends even when nothing is locked.
  // It comes back to the starting entry last, so a dinosaur that is the only locked one is
  // displayed again.
  for (std::int32_t tries = 0; tries < count; ++tries) {
    // The remainder of a negative number is negative in C++, hence the added count. With five
    // entries, -1 from index 0 gives (-1 + 5) % 5 = 4, and +1 from index 4 gives 0.
    _index = ((_index + step) % count + count) % count;
    const Dino& dino = (*dinos)[static_cast<std::size_t>(_index)];
    if (!IsLocked(dino)) continue;
    DisplayDino(dino);
    return;
  }
}

void PadController::DisplayDino(const Dino& dino) {
  _currentDino = dino;
  if (_currentDinoInstance) GetWorld().Destroy(*_currentDinoInstance);
  _currentDinoInstance = nullptr;
  if (dino.dino && _dinoContainer) {
    engine::GameObject* model = GetWorld().Instantiate(*dino.dino, _dinoContainer.Get());
    if (model) {
      if (auto* animal = model->GetComponent<Animal>()) animal->DisableBehaviour();
      Still(*model);
      model->GetTransform().SetLocalScale(glm::vec3(MODEL_SCALE));
      _currentDinoInstance = model;
    }
  } else if (!dino.dino) {
    engine::LogWarning("PadController: dinosaur " + std::to_string(dino.id) + " has no template to show");
  }
  const MachineController* machine = MachineController::Instance();
  // Stops at the shorter of the two lists: a recipe of four colours on six elements leaves the
  // last two with the material they had.
  for (std::size_t i = 0; i < dino.dnaPatter.size() && i < _elements.size(); ++i) {
    // A reward dinosaur does not reveal its recipe: the elements its colours would fill get the
    // default material instead.
    if (dino.isReward) {
      SetElementMat(_elements[i], _defaultDNAMat);
      continue;
    }
    // A colour without a key leaves its element as it was; the catalogue gives every colour in use one.
    if (const UI_MachineButton* button = machine ? machine->GetButton(dino.dnaPatter[i]) : nullptr)
      SetElementMat(_elements[i], button->mat);
  }
  // Raised last, so that listeners find the model, the elements and the current dinosaur already
  // matching.
  OnSetDino.Raise(dino);
}

void PadController::SetElementMat(Element& element, const engine::RenderMaterial& mat) {
  // An element may consist of several meshes; they share one look, set in material slot 0.
  for (const engine::Ref<engine::MeshRenderer>& mesh : element.meshes)
    if (mesh) mesh->SetMaterial(0, mat);
}

}  // namespace Brenvik
