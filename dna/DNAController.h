#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "dna/Dino.h"
#include "frame/QXSingleton.h"
#include "frame/SyringeType.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Event.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderMaterial.h"

namespace engine {
class Button;
class MeshRenderer;
class ParticleSystem;
class Transform;
class UiImage;
}  // namespace engine

namespace Brenvik {

class Animal;
class EggController;

// The DNA strand inside the machine: a row of slots filled one syringe colour at a time. Once every slot
// holds a colour the contents are matched against the catalogue's recipes, in slot order; a match
// creates that dinosaur (after an interstitial): it is unlocked, appears above the machine, joins the
// zoo at once and is sucked away into its enclosure. Contents that match nothing stay until the player
// takes syringes back with the eraser. A reward dinosaur on the pad can be created for a rewarded ad.
class DNAController final : public QXSingleton<DNAController> {
  ENGINE_COMPONENT(DNAController)

  // One slot of the strand.
  struct Element {
    std::vector<engine::Ref<engine::MeshRenderer>> meshes;  // all take the slot's material
    std::vector<glm::vec3> scales;                          // each mesh's rest scale, taken at creation
    Brenvik::SyringeType SyringeType = Brenvik::SyringeType::Red;  // the colour last put in

    void VisitFields(engine::FieldVisitor& fields);
  };

  static constexpr float MATCH_DELAY = 1.0f;
  static constexpr float POP_SCALE = 1.5f;
  static constexpr float POP_HALF = 0.25f;
  static constexpr float STRAND_DURATION = 0.5f;
  static constexpr float CONFETTI_HEIGHT = 2.0f;
  // The new dinosaur is shown for 2.5 s, sucked 10 units up in 0.25 s, and lands 0.5 s later.
  static constexpr float SHOW_DURATION = 2.5f;
  static constexpr float VACUUM_HEIGHT = 10.0f;
  static constexpr float VACUUM_DURATION = 0.25f;
  static constexpr float LANDING_DELAY = 0.5f;
  static constexpr float CLEAR_DELAY = 1.0f;
  static constexpr float REWARD_PULSE_SCALE = 1.2f;
  static constexpr float REWARD_PULSE_HALF = 0.5f;

  void VisitFields(engine::FieldVisitor& fields) override;
  // Registers the instance, wires the HUD's eraser and the reward button (hidden) and takes every slot
  // mesh's rest scale.
  void Awake() override;
  // Follows the dinosaur the pad shows, for the reward button.
  void Start() override;

  // Puts one colour into the next slot; the last slot starts the match.
  void AddSyringe(SyringeType syringeType);
  // Gives the colour of the last filled slot back to the syringe stock.
  void RemoveSyringe();
  // The last recipe in catalogue order that the slots match, or nullptr.
  const Dino* FindDinoMatch() const;
  // The creation sequence; with `clearDNA` the slots are emptied 1 s after the landing.
  void CreateDino(const Dino& dino, bool clearDNA);
  void ClearDNA();
  // Gives a slot `mat` with a short pop.
  void SetElementMat(Element& element, const engine::RenderMaterial& mat);
  // Hands an egg of `dino` to the first free incubator; with none free it is dropped.
  void TPEgg(const engine::Prefab& egg, const Dino& dino);

  bool IsFull() const { return _isFull; }
  bool IsRunning() const { return _isRunning; }
  std::int32_t CurrentId() const { return _currentId; }
  const std::vector<Element>& Elements() const { return _elements; }
  // The dinosaur of the running creation while it is above the machine and on its way, or nullptr.
  Animal* CreatedAnimal() const { return _createdAnimal.Get(); }

  engine::Event<> OnCreateDino;

  std::vector<Element> _elements;
  engine::RenderMaterial _defaultElementMat{};
  engine::Ref<engine::Transform> _dnaTransform;
  engine::Ref<engine::Transform> _dinoContainer;
  engine::AssetRef<engine::Prefab> _fxConfetti;
  engine::AssetRef<engine::Prefab> _fxPoof;
  engine::Ref<engine::ParticleSystem> _fxVacuum;
  std::vector<engine::Ref<EggController>> _eggControllers;
  engine::Ref<engine::Button> _bReward;
  engine::Ref<engine::UiImage> _iReward;

 private:
  bool Matches(const Dino& dino) const;
  void OfferCreation(const Dino& dino);
  void ShowReward(const Dino& dino);
  void RewardPressed();
  void PlaceDino(const Dino& dino, bool clearDNA);
  void Vacuum(const Dino& dino, bool clearDNA);
  void Land(const Dino& dino, bool clearDNA);

  std::int32_t _currentId = 0;
  bool _isRunning = false;
  bool _isFull = false;
  engine::Ref<Animal> _createdAnimal;
};

}  // namespace Brenvik
