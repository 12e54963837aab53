#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "dna/Dino.h"
#include "dna/SyringeData.h"
#include "frame/QXSingleton.h"
#include "frame/SyringeType.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/RenderMaterial.h"

namespace engine {
class Button;
class Canvas;
class Collider;
class GameObject;
class Transform;
class UiImage;
}  // namespace engine

namespace Brenvik {

class UI_MachineButton;

// The DNA machine station. Taking its action walks the character to the machine, turns the camera to it,
// switches the HUD to the machine's controls and raises a world-space panel with one colour key per
// syringe colour: a key moves one syringe of its colour from the stock into the next DNA slot. Those
// keys are also the one place that says which material shows which colour (GetButton).
class MachineController final : public QXSingleton<MachineController> {
  ENGINE_COMPONENT(MachineController)

  // Local units the panel sits below its raised position while the station is not in use.
  static constexpr float PANEL_OFFSET = 350.0f;
  static constexpr float MOVE_DURATION = 0.5f;
  // The shuffle shows the dealt colours this long, then waits this long for a choice.
  static constexpr float SHUFFLE_SHOW = 1.5f;
  static constexpr float SHUFFLE_WAIT = 4.0f;
  static constexpr float SHUFFLE_FADE = 0.25f;
  static constexpr float HIDE_FADE = 0.1f;
  static constexpr float FEED_STEP = 0.5f;

  void VisitFields(engine::FieldVisitor& fields) override;
  // Registers the instance, wires the HUD's cancel button, gives the panel's canvas the game camera,
  // collects the colour keys that are active under _canvas (in hierarchy order) and lowers the panel.
  void Awake() override;
  // Wires the keys and the paging buttons, shows the stock and, in the very first stage, shuts the way in.
  void Start() override;
  // Turns the camera to the machine while the character walks in.
  void LateUpdate() override;

  // The first colour key of `syringeType`, or nullptr when the panel has none for it.
  UI_MachineButton* GetButton(SyringeType syringeType) const;
  // Every key's counter shows the stock of its colour.
  void UpdateMachine();

  void Enter();
  void Exit();
  // Player controls and HUD between the station (true) and free play (false).
  void EnterMachine(bool enter);
  void ClosePanel();
  void CloseTuto();
  // One syringe of the key's colour from the stock into the DNA slots, while the slots take one (not
  // full, no creation running) and the stock holds one.
  void SelectSyringe(UI_MachineButton& button);

  // The shuffle: deals the colours of syringeDatas out to the keys at random, shows them, hides them and
  // waits for a choice; nothing in the game starts it.
  void PlayMachine();
  engine::Routine WaitSelection(float duration);
  void HideButtons();
  void StopSelection();
  // Feeds the pad dinosaur's recipe into the slots, one colour every 0.5 s, without touching the stock.
  void CreateDino();
  engine::Routine CreateDinoProcess();
  // Whether the stock holds every colour of the recipe as often as the recipe needs it.
  bool CanCreateDino(const Dino& dino) const;
  void CheckDinoCreation(const Dino& dino);

  const std::vector<engine::Ref<UI_MachineButton>>& MachineButtons() const { return _machineButtons; }
  bool IsLookingAtMachine() const { return _lookAtMachine; }
  bool IsSelecting() const { return static_cast<bool>(_waitSelection); }
  bool IsInUse() const { return _inUse; }  // between Enter and Exit

  engine::Ref<engine::Transform> _characterPos;  // spot and facing of the character at the machine
  engine::Ref<engine::Transform> _eyeTarget;     // the camera turns to it while the character walks in
  engine::Ref<engine::Canvas> _canvas;           // holds the panel and the colour keys
  engine::Ref<engine::GameObject> _tuto;         // first-game hint at the machine
  engine::Ref<engine::GameObject> _tutoV2;       // hint beside the orange key during a shuffle
  engine::Ref<engine::GameObject> _panel;        // rises and sinks
  engine::Ref<engine::Button> _bNext;
  engine::Ref<engine::Button> _bPrevious;
  engine::Ref<engine::UiImage> _iDino;
  engine::RenderMaterial _defaultButtonMat{};  // a hidden key's neutral colour during a shuffle
  std::vector<SyringeData> syringeDatas;       // the colours a shuffle deals out
  engine::Ref<engine::Collider> doorCollider;  // the way in; off during the very first stage
  bool _selectButton = false;                  // ends a shuffle's wait early; nothing sets it
  // Binds CheckDinoCreation to the pad: the picture shows every dinosaur the pad shows, so the panel's
  // paging buttons show what they page to while the pad itself is put away.
  bool showPadDino = false;

 private:
  void WireKeys();
  void WirePad();
  void ShutWayIn();
  void WalkCharacterIn();
  void SetKeysClickable(bool clickable);
  void MovePanel(float height);
  static void FadeKey(UI_MachineButton& button, const glm::vec4& colour, float duration);

  engine::RoutineHandle _waitSelection;
  bool _lookAtMachine = false;
  bool _inUse = false;  // between Enter and Exit
  std::vector<engine::Ref<UI_MachineButton>> _machineButtons;
  glm::vec3 _panelStartPos{0.0f};
};

}  // namespace Brenvik
