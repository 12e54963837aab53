/*
 * Runs the strand from the first syringe to the dinosaur in its enclosure, as a chain of delayed
 * steps. AddSyringe fills slots until a match leads through OfferCreation to CreateDino, while
 * RewardPressed enters at CreateDino after its ad; PlaceDino, Vacuum and Land follow, carried
 * forward by timers and tween completions. _isRunning is set before CreateDino is called and
 * cleared in Land, and while it is set syringes can't go in or out. _currentId is both the number
 * of filled slots and the index of the next one.
 */
#include "dna/DNAController.h"

#include <string>

#include "animals/Animal.h"
#include "animals/EntitySpawner.h"
#include "dna/DinoManager.h"
#include "dna/EggController.h"
#include "dna/MachineController.h"
#include "dna/PadController.h"
#include "dna/UI_MachineButton.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "lab/SyringeStack.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Maths.h"
#include "platform/core/Transform.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "services/AdsManager.h"
#include "services/QXManager.h"
#include "zoo/AnimalZoo.h"

namespace Brenvik {

namespace {

constexpr glm::quat kStrandFxRotation{1.0f, 0.0f, 0.0f, 0.0f};

MenuGame* StrandHud() {
  return QXBehaviour::game() ? QXBehaviour::game()->menuGame() : nullptr;
}

// The egg time the dinosaur's template gives its creature, without making one: the value content sets
// on the template's Animal, else the Animal's own default.
float TemplateEggDuration(const Dino& dino) {
  const float fallback = Animal().eggDuration;
  if (!dino.dino) return fallback;
  const auto& components = dino.dino->root.find("components");
  if (components == dino.dino->root.end() || !components->is_array()) return fallback;
  // The first component of type Animal decides: a missing or non-numeric eggDuration there gives
  // the default, and later components are not looked at.
  for (const auto& component : *components) {
    if (component.value("type", std::string()) != Animal::kTypeName) continue;
    const auto fields = component.find("fields");
    if (fields == component.end() || !fields->is_object()) return fallback;
    const auto value = fields->find("eggDuration");
    return value != fields->end() && value->is_number() ? value->get<float>() : fallback;
  }
  return fallback;
}

}  // namespace

void DNAController::Element::VisitFields(engine::FieldVisitor& fields) {
  fields("meshes", meshes);
}

void DNAController::VisitFields(engine::FieldVisitor& fields) {
  fields("_elements", _elements)("_defaultElementMat", _defaultElementMat)("_dnaTransform", _dnaTransform)(
      "_dinoContainer", _dinoContainer)("_fxConfetti", _fxConfetti)("_fxPoof", _fxPoof)(
      "_fxVacuum", _fxVacuum)("_eggControllers", _eggControllers)("_bReward", _bReward)("_iReward", _iReward);
}

void DNAController::Awake() {
  QXSingleton::Awake();
  // A duplicate stops here, before it can add a second listener to the eraser and the reward
  // button.
  if (Instance() != this) return;
  if (MenuGame* hud = StrandHud(); hud && hud->bEraser)
    hud->bEraser->onClick.AddListener(*this, [this] { RemoveSyringe(); });
  if (_bReward) {
    _bReward->GetGameObject().SetActive(false);
    _bReward->onClick.AddListener(*this, [this] { RewardPressed(); });
  }
  // Rest scales are taken before SetElementMat has popped a mesh. A missing mesh still gets an
  // entry, so scales[i] belongs to meshes[i].
  for (Element& element : _elements) {
    element.scales.clear();
    for (const engine::Ref<engine::MeshRenderer>& mesh : element.meshes)
      element.scales.push_back(mesh ? mesh->GetTransform().LocalScale() : glm::vec3(1.0f));
  }
}

void DNAController::Start() {
  if (PadController* pad = PadController::Instance())
    pad->OnSetDino.Subscribe(*this, [this](const Dino& dino) { ShowReward(dino); });
}

// --- the strand ---

void DNAController::AddSyringe(SyringeType syringeType) {
  // A full strand also refuses: after contents that match nothing, _currentId equals the slot
  // count until the eraser lowers it.
  if (_isRunning || _currentId >= static_cast<std::int32_t>(_elements.size())) return;
  Element& slot = _elements[static_cast<std::size_t>(_currentId)];
  const MachineController* machine = MachineController::Instance();
  if (const UI_MachineButton* button = machine ? machine->GetButton(syringeType) : nullptr)
    SetElementMat(slot, button->mat);
  else
    engine::LogWarning("DNAController: the machine has no key for " +
                       std::string(SyringeTypeName(syringeType)) + ", the slot keeps its look");
  slot.SyringeType = syringeType;
  ++_currentId;
  if (_currentId < static_cast<std::int32_t>(_elements.size())) return;
  // The match reads the slots, so it runs after the last colour is stored. Without a match
  // _isRunning stays false and RemoveSyringe keeps working.
  if (const Dino* match = FindDinoMatch()) OfferCreation(*match);
  _isFull = true;
}

// Compares only as many slots as the recipe has, so a two-colour recipe ignores slot 2 onwards and
// an empty one fits any contents. A recipe longer than the strand can't match.
bool DNAController::Matches(const Dino& dino) const {
  if (dino.dnaPatter.size() > _elements.size()) return false;
  for (std::size_t j = 0; j < dino.dnaPatter.size(); ++j)
    if (dino.dnaPatter[j] != _elements[j].SyringeType) return false;
  return true;
}

// The loop doesn't stop at a match: if entries 2 and 5 both fit, 5 is returned. The pointer leads
// into the catalogue's own list, so OfferCreation copies the Dino for its delayed steps.
const Dino* DNAController::FindDinoMatch() const {
  const DinoManager* catalogue = DinoManager::Instance();
  if (!catalogue) return nullptr;
  const Dino* match = nullptr;
  for (const Dino& dino : catalogue->dinos)
    if (Matches(dino)) match = &dino;
  return match;
}

void DNAController::OfferCreation(const Dino& dino) {
  // Set before the delay rather than in CreateDino, so no syringe can change the slots during the
  // wait or the ad.
  _isRunning = true;
  InvokeCallback(MATCH_DELAY, [this, dino] {
    engine::Ref<DNAController> self(this);
    auto create = [self, dino] {
      if (self) self->CreateDino(dino, true);
    };
    Toolvane::QXManager* services = qxManager();
    if (services && services->adsManager)
      services->adsManager->ShowInterstitial(create, -1.0f, false);
    else
      create();  // without an ads layer, as when no ad is shown
  });
}

void DNAController::RemoveSyringe() {
  if (_isRunning) return;
  _isFull = false;
  if (_currentId <= 0) return;
  --_currentId;
  Element& slot = _elements[static_cast<std::size_t>(_currentId)];
  // The slot's SyringeType is left as it was: a match needs a full strand, and refilling the slot
  // overwrites it.
  if (SyringeStack* stock = SyringeStack::Instance()) stock->AddSyringe(slot.SyringeType, 1);
  SetElementMat(slot, _defaultElementMat);
  if (MachineController* machine = MachineController::Instance()) machine->UpdateMachine();
}

void DNAController::SetElementMat(Element& element, const engine::RenderMaterial& mat) {
  for (const engine::Ref<engine::MeshRenderer>& mesh : element.meshes)
    if (mesh) mesh->SetMaterial(0, mat);
  engine::TweenManager& tweens = GetWorld().Tweens();
  for (std::size_t i = 0; i < element.meshes.size(); ++i) {
    const engine::Ref<engine::MeshRenderer>& mesh = element.meshes[i];
    if (!mesh) continue;
    // The target comes from the stored rest scale, not the current one, so a pop cut short by the
    // next doesn't leave the mesh larger for good. A rest scale of 2 goes to 3 and back to 2
    // within half a second.
    const glm::vec3 rest = i < element.scales.size() ? element.scales[i] : mesh->GetTransform().LocalScale();
    engine::Transform& transform = mesh->GetTransform();
    tweens.Kill(transform);
    engine::Ref<engine::Transform> target(&transform);
    tweens.Scale(transform, rest * POP_SCALE, POP_HALF).OnComplete([&tweens, target, rest] {
      if (target) tweens.Scale(*target, rest, POP_HALF);
    });
  }
}

void DNAController::ClearDNA() {
  for (Element& element : _elements) SetElementMat(element, _defaultElementMat);
  _currentId = 0;
  _isFull = false;
  // Undoes the shrink to 0 from CreateDino. The syringes in the slots are used up: none goes back
  // to the stock here.
  if (_dnaTransform) GetWorld().Tweens().Scale(*_dnaTransform, 1.0f, STRAND_DURATION);
}

// --- the creation ---

void DNAController::CreateDino(const Dino& dino, bool clearDNA) {
  MachineController* machine = MachineController::Instance();
  if (machine) machine->ClosePanel();
  // Read before PlaceDino unlocks the dinosaur, since UnlockDino moves the level on.
  if (machine && DataManager::StoredLevel() <= 2) machine->CloseTuto();
  if (!_dnaTransform) {
    PlaceDino(dino, clearDNA);
    return;
  }
  engine::Ref<DNAController> self(this);
  GetWorld().Tweens().Scale(*_dnaTransform, 0.0f, STRAND_DURATION).OnComplete([self, dino, clearDNA] {
    if (self) self->PlaceDino(dino, clearDNA);
  });
}

void DNAController::PlaceDino(const Dino& dino, bool clearDNA) {
  if (DinoManager* catalogue = DinoManager::Instance()) catalogue->UnlockDino(dino);
  if (EntitySpawner* spawner = EntitySpawner::Instance()) spawner->RespawnEntities();
  engine::GameObject* object = nullptr;
  if (dino.dino && _dinoContainer)
    object = GetWorld().Instantiate(*dino.dino, _dinoContainer->Position(), _dinoContainer->Rotation());
  Animal* animal = object ? object->GetComponent<Animal>() : nullptr;
  if (!animal) {
    engine::LogWarning("DNAController: dinosaur " + std::to_string(dino.id) +
                       " has no creature template or spawn point; it is unlocked but not shown");
    // _createdAnimal is still null here, so Land skips the placing but raises OnCreateDino and
    // frees the strand.
    Land(dino, clearDNA);
    return;
  }
  _createdAnimal = animal;
  // Turned off for the show and the flight; Land calls CuteBehaviour once the animal has been
  // placed.
  animal->DisableBehaviour();
  animal->CuteScale();
  if (_fxConfetti)
    GetWorld().Instantiate(*_fxConfetti, _dinoContainer->Position() + CONFETTI_HEIGHT * engine::kUp,
                           kStrandFxRotation);
  if (AnimalZoo* zoo = AnimalZoo::Instance()) zoo->AddAnimal(dino.id, *animal);
  InvokeCallback(SHOW_DURATION, [this, dino, clearDNA] { Vacuum(dino, clearDNA); });
}

void DNAController::Vacuum(const Dino& dino, bool clearDNA) {
  if (_fxVacuum) _fxVacuum->Play();
  Animal* animal = _createdAnimal.Get();
  // The animal may have been destroyed during the show. The sequence must still reach Land, or
  // _isRunning would stay set and block the strand.
  if (!animal) {
    Land(dino, clearDNA);
    return;
  }
  engine::Transform& body = animal->GetTransform();
  engine::TweenManager& tweens = GetWorld().Tweens();
  tweens.Scale(body, 0.0f, VACUUM_DURATION);
  engine::Ref<DNAController> self(this);
  // Scale and move last equally long, so waiting for the move covers both. From placing to landing
  // takes 2.5 + 0.25 + 0.5 = 3.25 s.
  tweens.Move(body, body.Position() + VACUUM_HEIGHT * engine::kUp, VACUUM_DURATION)
      .OnComplete([self, dino, clearDNA] {
        if (!self) return;
        if (self->_fxVacuum) self->_fxVacuum->Stop();
        self->InvokeCallback(LANDING_DELAY, [self, dino, clearDNA] {
          if (self) self->Land(dino, clearDNA);
        });
      });
}

void DNAController::Land(const Dino& dino, bool clearDNA) {
  AnimalZoo* zoo = AnimalZoo::Instance();
  if (Animal* animal = _createdAnimal.Get()) {
    engine::Transform& body = animal->GetTransform();
    if (engine::Transform* enclosure = zoo ? zoo->GetEnclosurePos(dino.id) : nullptr) {
      body.SetParent(enclosure, true);
      // Zeroed because the body is still 10 units above the machine, where Vacuum left it.
      body.SetLocalPosition(glm::vec3(0.0f));
    } else {
      engine::LogWarning("DNAController: no enclosure for dinosaur " + std::to_string(dino.id) +
                         "; it stays by the machine");
    }
    if (_fxPoof) GetWorld().Instantiate(*_fxPoof, body.Position(), kStrandFxRotation);
    animal->CuteScale();
    animal->CuteBehaviour();
  }
  _createdAnimal = nullptr;
  if (zoo) zoo->UpdateEnclosures();
  if (MachineController* machine = MachineController::Instance()) machine->Exit();
  // Listeners run with CreatedAnimal() already null and IsRunning() still true.
  OnCreateDino.Raise();
  if (clearDNA) InvokeCallback(CLEAR_DELAY, [this] { ClearDNA(); });
  _isRunning = false;
}

// --- the reward dinosaur ---

void DNAController::ShowReward(const Dino& dino) {
  if (!_bReward) return;
  _bReward->GetGameObject().SetActive(dino.isReward);
  if (!dino.isReward) return;
  if (_iReward) _iReward->sprite = dino.icon;
  engine::Transform& button = _bReward->GetTransform();
  engine::TweenManager& tweens = GetWorld().Tweens();
  // Without the kill and the reset, a pulse caught at 1.1 would leave the new one swinging between
  // 1.1 and 1.2 instead of 1 and 1.2.
  tweens.Kill(button);
  button.SetLocalScale(glm::vec3(1.0f));
  tweens.Scale(button, REWARD_PULSE_SCALE, REWARD_PULSE_HALF)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void DNAController::RewardPressed() {
  // A creation already under way owns the strand and the machine: a second one over it would unlock
  // twice and clear the slots in the middle of it.
  if (_isRunning) return;
  Toolvane::QXManager* services = qxManager();
  if (!services || !services->adsManager) return;
  engine::Ref<DNAController> self(this);
  services->adsManager->ShowRewarded([self](bool granted) {
    // _isRunning is tested again because a matched strand may have started a creation while the ad
    // was being shown.
    if (!self || !granted || self->_isRunning) return;
    const PadController* pad = PadController::Instance();
    const Dino* dino = pad ? pad->CurrentDino() : nullptr;
    if (!dino) return;
    if (self->_bReward) self->_bReward->GetGameObject().SetActive(false);
    // The strand is the creation's from here on: no syringe goes in or out until the landing.
    self->_isRunning = true;
    self->CreateDino(*dino, true);
  });
}

// --- eggs ---

void DNAController::TPEgg(const engine::Prefab& egg, const Dino& dino) {
  for (const engine::Ref<EggController>& incubator : _eggControllers) {
    if (!incubator || incubator->IsUsed()) continue;
    incubator->SetEgg(egg, dino, TemplateEggDuration(dino));
    return;
  }
}

}  // namespace Brenvik
