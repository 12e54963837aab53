/*
 * Runs a visit to the machine station and turns key presses into filled DNA slots. Awake and Start
 * wire the HUD, the panel, the colour keys and the pad, and Enter and Exit then bracket each
 * visit, with _inUse deciding whether the panel takes presses and whether Exit has anything to
 * undo. A press goes through SelectSyringe, which adds a syringe to DNAController, takes it from
 * the SyringeStack and lowers the key's counter. The shuffle is a loop of its own, in which
 * PlayMachine starts WaitSelection and an expired wait calls PlayMachine again.
 */
#include "dna/MachineController.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string>

#include "dna/DNAController.h"
#include "dna/PadController.h"
#include "dna/UI_MachineButton.h"
#include "frame/Cam.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "lab/ItemStack.h"
#include "lab/SyringeStack.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Maths.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/WaypointIndicator.h"
#include "player/Character.h"
#include "player/Player.h"
#include "player/WaypointController.h"

namespace Brenvik {

namespace {

MenuGame* MachineHud() {
  return QXBehaviour::game() ? QXBehaviour::game()->menuGame() : nullptr;
}

Character* PlayerCharacter() {
  return QXBehaviour::player() ? QXBehaviour::player()->character.Get() : nullptr;
}

// Shows or hides a scene object directly, or the object that carries a component. An empty
// reference is skipped, so callers can pass optional scene parts unchecked.
template <class T>
void ShowPart(const engine::Ref<T>& element, bool shown) {
  if (!element) return;
  if constexpr (std::is_same_v<T, engine::GameObject>)
    element->SetActive(shown);
  else
    element->GetGameObject().SetActive(shown);
}

std::int32_t StockOf(SyringeType type) {
  const SyringeStack* stock = SyringeStack::Instance();
  return stock ? stock->CountOf(type) : 0;
}

glm::quat Nlerp(const glm::quat& from, glm::quat to, float t) {
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

void MachineController::VisitFields(engine::FieldVisitor& fields) {
  fields("_characterPos", _characterPos)("_eyeTarget", _eyeTarget)("_canvas", _canvas)("_tuto", _tuto)(
      "_tutoV2", _tutoV2)("_panel", _panel)("_bNext", _bNext)("_bPrevious", _bPrevious)("_iDino", _iDino)(
      "_defaultButtonMat", _defaultButtonMat)("syringeDatas", syringeDatas)("doorCollider", doorCollider)(
      "showPadDino", showPadDino);
}

// --- set-up ---

void MachineController::Awake() {
  QXSingleton::Awake();
  // Only the registered instance goes on; a duplicate would add its own Exit to the same cancel
  // button.
  if (Instance() != this) return;
  if (MenuGame* hud = MachineHud(); hud && hud->bCancelMachine)
    hud->bCancelMachine->onClick.AddListener(*this, [this] { Exit(); });
  if (_canvas) {
    // Presses reach world-space canvases through walls and floors, so the panel, sunk under the floor
    // between visits, would swallow the walking drags of a player anywhere in its line of sight: it
    // takes presses only while the station is in use.
    engine::Ref<MachineController> self(this);
    _canvas->SetEventCamera([self](glm::vec2 point) -> std::optional<engine::UiRay> {
      if (!self || !self->_inUse) return std::nullopt;
      return Cam::ScreenRay(point);
    });
    for (UI_MachineButton* button : _canvas->GetGameObject().GetComponentsInChildren<UI_MachineButton>())
      _machineButtons.emplace_back(button);
  } else {
    engine::LogWarning("MachineController '" + GetGameObject().Name() +
                       "': no _canvas: the machine has no colour keys");
  }
  if (_panel) {
    // The panel's rectangle places its transform only at the first layout; it is brought in line first
    // so that the lowering below is taken as a move of the panel rather than overwritten.
    if (auto* rect = _panel->GetComponent<engine::RectTransform>()) rect->SyncChain();
    // The raised position is kept before the panel is lowered, because Enter and ClosePanel both
    // compute their heights from it. A panel placed at a height of 40 sinks to 40 - 350 = -310 and
    // later rises back to 40.
    _panelStartPos = _panel->GetTransform().LocalPosition();
    glm::vec3 lowered = _panelStartPos;
    lowered.y -= PANEL_OFFSET;
    _panel->GetTransform().SetLocalPosition(lowered);
  }
}

void MachineController::Start() {
  // Needs the keys that Awake collected; with an empty list no key would get a listener.
  WireKeys();
  WirePad();
  UpdateMachine();
  if (DataManager::StoredLevel() <= 1) ShutWayIn();
}

void MachineController::WireKeys() {
  for (const engine::Ref<UI_MachineButton>& button : _machineButtons) {
    if (!button || !button->Button()) continue;
    // The listener captures its own Ref, not the loop's reference, and checks it again at the
    // press, when the key may be gone.
    engine::Ref<UI_MachineButton> key = button;
    button->Button()->onClick.AddListener(*this, [this, key] {
      if (key) SelectSyringe(*key);
    });
  }
}

void MachineController::WirePad() {
  PadController* pad = PadController::Instance();
  if (!pad) return;
  if (_bNext) _bNext->onClick.AddListener(*pad, [pad] { pad->Next(); });
  if (_bPrevious) _bPrevious->onClick.AddListener(*pad, [pad] { pad->Previous(); });
  if (!showPadDino) return;
  pad->OnSetDino.Subscribe(*this, [this](const Dino& dino) { CheckDinoCreation(dino); });
  // The pad may have chosen its dinosaur before this subscription existed. Without this call the
  // picture would keep its old sprite until the pad raised OnSetDino again.
  if (const Dino* shown = pad->CurrentDino()) CheckDinoCreation(*shown);
}

// The very first stage: the machine room stays shut until the first prick opens it.
void MachineController::ShutWayIn() {
  if (doorCollider) doorCollider->SetEnabled(false);
  if (WaypointController* waypoints = WaypointController::Instance(); waypoints && waypoints->machineWaypoint)
    waypoints->machineWaypoint->GetGameObject().SetActive(false);
}

UI_MachineButton* MachineController::GetButton(SyringeType syringeType) const {
  for (const engine::Ref<UI_MachineButton>& button : _machineButtons)
    if (button && button->syringeType == syringeType) return button.Get();
  return nullptr;
}

void MachineController::UpdateMachine() {
  for (const engine::Ref<UI_MachineButton>& button : _machineButtons)
    if (button) button->SetValue(StockOf(button->syringeType));
}

// --- the visit ---

void MachineController::SetKeysClickable(bool clickable) {
  for (const engine::Ref<UI_MachineButton>& button : _machineButtons)
    if (button && button->Image()) button->Image()->raycastTarget = clickable;
}

void MachineController::MovePanel(float height) {
  // Axis 1 is y, so only the height moves and the panel keeps its x and z.
  if (_panel) GetWorld().Tweens().MoveLocalAxis(_panel->GetTransform(), 1, height, MOVE_DURATION);
}

void MachineController::Enter() {
  // Raised first, since the canvas yields no ray for a press while it is false and Exit returns at
  // once.
  _inUse = true;
  SetKeysClickable(true);
  EnterMachine(true);
  // Set before the walk, because WalkCharacterIn clears it again when there is no character or no
  // spot to walk to. In the other order the camera would stay turned to the machine with no walk
  // to end it.
  _lookAtMachine = true;
  WalkCharacterIn();
  UpdateMachine();
  // Starts the visit at the first locked dinosaur of the catalogue. When there is one, the pad
  // raises OnSetDino, which also refreshes the panel's picture if showPadDino is set.
  if (PadController* pad = PadController::Instance()) pad->UpdateCurrentDino();
  MovePanel(_panelStartPos.y);
  // The two conditions below are opposites: levels 1 and 2 get the hint and neither the cancel nor
  // the eraser button, and from level 3 on it is the other way round.
  const int level = DataManager::StoredLevel();
  if (MenuGame* hud = MachineHud()) {
    ShowPart(hud->bCancelMachine, level > 2);
    ShowPart(hud->bEraser, level > 2);
  }
  ShowPart(_tuto, level < 3);
}

void MachineController::WalkCharacterIn() {
  Character* character = PlayerCharacter();
  if (!character || !_characterPos) {
    _lookAtMachine = false;
    return;
  }
  engine::Transform& body = character->GetTransform();
  engine::TweenManager& tweens = GetWorld().Tweens();
  engine::Ref<MachineController> self(this);
  // The move and the rotation take the same time, so the end of the move alone can mark the end of
  // the camera's turn.
  tweens.Move(body, _characterPos->Position(), MOVE_DURATION).OnComplete([self] {
    if (self) self->_lookAtMachine = false;
  });
  tweens.Rotate(body, _characterPos->Rotation(), MOVE_DURATION);
}

void MachineController::LateUpdate() {
  if (!_lookAtMachine || !_eyeTarget) return;
  Cam* holder = cam();
  engine::Camera* camera = holder ? holder->qxCamera.Get() : nullptr;
  if (!camera) return;
  engine::Transform& view = camera->GetTransform();
  const glm::vec3 to = _eyeTarget->Position() - view.Position();
  // With the camera exactly on the target there is no direction to look in, and normalising a zero
  // vector would give an invalid rotation.
  if (glm::dot(to, to) <= 0.0f) return;
  // The cap keeps the blend from overshooting. At 60 frames per second 100 * 0.0167 is about 1.67,
  // so the camera points straight at the target; only frames shorter than 10 ms blend, 4 ms for
  // example by 0.4.
  const float t = std::min(1.0f, 100.0f * GetWorld().GetTime().DeltaTime());
  view.SetRotation(Nlerp(view.Rotation(), engine::LookRotation(glm::normalize(to)), t));
}

// One switch for both directions, so that whatever the station takes away on entering comes back
// on leaving. The freezes, the machine panel and the paging buttons follow `enter`, while the main
// panel, the bed container and the stock displays follow its opposite.
void MachineController::EnterMachine(bool enter) {
  if (Player* controls = player())
    controls->FreezeMovement = controls->FreezeRotation = controls->FreezeCam = enter;
  if (MenuGame* hud = MachineHud()) {
    ShowPart(hud->mainPanel, !enter);
    ShowPart(hud->machinePanel, enter);
    ShowPart(hud->bedContainer, !enter);
  }
  if (Character* character = PlayerCharacter()) character->EnableItem(Character::ItemType::None, false);
  if (_bNext) _bNext->interactable = enter;
  if (_bPrevious) _bPrevious->interactable = enter;
  // The stock displays are the inventories' own objects.
  if (SyringeStack* stock = SyringeStack::Instance()) stock->GetGameObject().SetActive(!enter);
  if (ItemStack* items = ItemStack::Instance()) items->GetGameObject().SetActive(!enter);
}

void MachineController::Exit() {
  // A creation ends with a leave of its own; when the player has already left by the cancel button
  // meanwhile, everything below is done, and doing it again would take the action button (and the
  // controls) from wherever the character has gone since.
  if (!_inUse) return;
  _inUse = false;
  SetKeysClickable(false);
  EnterMachine(false);
  ClosePanel();
  if (Character* character = PlayerCharacter()) character->ExitAction();
  if (DataManager::StoredLevel() <= 3)
    if (WaypointController* waypoints = WaypointController::Instance()) {
      waypoints->ShowIndicator(waypoints->sniperWaypoint);
      waypoints->ShowIndicator(waypoints->zooWaypoint);
    }
  StopSelection();
}

void MachineController::ClosePanel() {
  // The target height is absolute, so closing a panel that is already down, as Exit does after
  // CreateDinoProcess, leaves it there instead of sinking it by another 350 units.
  MovePanel(_panelStartPos.y - PANEL_OFFSET);
}

void MachineController::CloseTuto() {
  ShowPart(_tuto, false);
  ShowPart(_tutoV2, false);
}

void MachineController::SelectSyringe(UI_MachineButton& button) {
  const DNAController* dna = DNAController::Instance();
  SyringeStack* stock = SyringeStack::Instance();
  // A running creation refuses every syringe (a reward dinosaur's runs with slots still free): taking
  // one from the stock then would lose it.
  if (!dna || dna->IsFull() || dna->IsRunning() || !stock) return;
  const SyringeType type = button.syringeType;
  // A colour the stock does not list at all is refused as well as one that has run out.
  if (!stock->SyringeDic().contains(type) || stock->CountOf(type) <= 0) return;
  // `dna` points to a const controller and serves the checks only, so the changing call fetches
  // the instance again.
  DNAController::Instance()->AddSyringe(type);
  // Read before the removal, hence the count - 1 below: with three syringes in stock the key then
  // shows 2.
  const std::int32_t count = stock->CountOf(type);
  stock->RemoveSyringe(type);
  button.SetValue(count - 1);
}

// --- operations no flow starts ---

void MachineController::FadeKey(UI_MachineButton& button, const glm::vec4& colour, float duration) {
  if (!button.meshButton) return;
  auto* mesh = button.meshButton->GetComponentInChildren<engine::MeshRenderer>(true);
  if (!mesh) return;
  engine::Ref<engine::MeshRenderer> target(mesh);
  // The tween reads and writes the colour of material 0 through a Ref, so a mesh destroyed during
  // the fade is skipped; the reading then falls back to white.
  mesh->GetWorld().Tweens().To<glm::vec4>(
      *mesh, [target] { return target ? target->MaterialColor(0) : glm::vec4(1.0f); },
      [target](const glm::vec4& value) {
        if (target) target->SetMaterialColor(value, 0);
      },
      colour, duration);
}

void MachineController::PlayMachine() {
  // Ends a wait still running from an earlier shuffle, so that two loops never deal colours to the
  // same keys.
  StopSelection();
  const std::size_t count = _machineButtons.size();
  // Each key takes one entry of syringeDatas, so a shorter list would be read past its end. A
  // longer one is allowed, but the entries beyond the number of keys are not dealt.
  if (syringeDatas.size() < count) {
    engine::LogWarning("MachineController: " + std::to_string(syringeDatas.size()) + " colours for " +
                       std::to_string(count) + " keys: no shuffle");
    return;
  }
  engine::Random dealer(GetWorld().GetRandom().NextSeed());
  // Pairs each index with a random number and sorts by that number, which puts the indices in
  // random order without repeating one. Draws of 70, 20 and 50 sort to the indices 1, 2, 0, so the
  // first key gets colour 1, the second colour 2 and the third colour 0. Equal draws keep their
  // index order.
  std::vector<std::pair<int, std::size_t>> draws;
  for (std::size_t i = 0; i < count; ++i) draws.emplace_back(dealer.Range(0, 1 << 30), i);
  std::stable_sort(draws.begin(), draws.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < count; ++i) {
    UI_MachineButton* button = _machineButtons[i].Get();
    if (!button) continue;
    const SyringeData& data = syringeDatas[draws[i].second];
    // The key changes its type along with its look, so GetButton, UpdateMachine and SelectSyringe
    // go by the dealt colour from here on.
    button->syringeType = data.syringeType;
    button->mat = data.mat;
    FadeKey(*button, data.mat.color, SHUFFLE_FADE);
  }
  InvokeCallback(SHUFFLE_SHOW, [this] {
    HideButtons();
    ShowPart(_tutoV2, false);
  });
  _selectButton = false;
  // The wait starts together with the showing, not after it: of its 4 s the colours are visible
  // for the first 1.5 s and hidden for the other 2.5 s.
  _waitSelection = StartRoutine(WaitSelection(SHUFFLE_WAIT));
  if (DataManager::StoredLevel() > 2 || !_tutoV2) return;
  if (const UI_MachineButton* orange = GetButton(SyringeType::Orange); orange && orange->meshButton) {
    const engine::Transform& key = orange->meshButton->GetTransform();
    // Half a unit from the orange key, against the key's own right axis, so the hint stays beside
    // it however the machine is turned.
    _tutoV2->GetTransform().SetPosition(key.Position() - 0.5f * key.Right());
    _tutoV2->SetActive(true);
  }
}

// Waits frame by frame instead of in one go, so that _selectButton is looked at each frame. A
// choice ends the routine without another shuffle; an expired wait deals again.
engine::Routine MachineController::WaitSelection(float duration) {
  float timer = 0.0f;
  while (timer < duration) {
    if (_selectButton) co_return;
    co_await engine::WaitFrame{};
    timer += GetWorld().GetTime().DeltaTime();
  }
  ShowPart(_tutoV2, false);
  // This routine ends here: the next shuffle's wait takes its place.
  _waitSelection = {};
  PlayMachine();
}

// Only the mesh colour turns neutral. The type and material stay as dealt, so a hidden key still
// stands for its colour.
void MachineController::HideButtons() {
  for (const engine::Ref<UI_MachineButton>& button : _machineButtons)
    if (button) FadeKey(*button, _defaultButtonMat.color, HIDE_FADE);
}

void MachineController::StopSelection() {
  if (_waitSelection) StopRoutine(_waitSelection);
  _waitSelection = {};
}

void MachineController::CreateDino() {
  StartRoutine(CreateDinoProcess());
}

engine::Routine MachineController::CreateDinoProcess() {
  ClosePanel();
  const PadController* pad = PadController::Instance();
  const Dino* current = pad ? pad->CurrentDino() : nullptr;
  if (!current) co_return;
  // Copied because the routine spans many frames, and paging the pad meanwhile replaces the
  // dinosaur that `current` points to. The wait follows each colour, the last included, so five
  // colours take 2.5 s.
  const std::vector<SyringeType> recipe = current->dnaPatter;
  for (const SyringeType colour : recipe) {
    if (DNAController* dna = DNAController::Instance()) dna->AddSyringe(colour);
    co_await engine::WaitSeconds(FEED_STEP);
  }
}

// Counts the recipe per colour first, since a colour may occur more than once: a recipe with three
// orange entries fails on a stock of two, although orange is there. An empty recipe passes, even
// without a stock.
bool MachineController::CanCreateDino(const Dino& dino) const {
  std::map<SyringeType, std::int32_t> needed;
  for (const SyringeType colour : dino.dnaPatter) ++needed[colour];
  const SyringeStack* stock = SyringeStack::Instance();
  for (const auto& [colour, count] : needed) {
    if (!stock || !stock->SyringeDic().contains(colour)) return false;
    if (stock->CountOf(colour) < count) return false;
  }
  return true;
}

// Only swaps the picture; whether the stock is sufficient is answered by CanCreateDino.
void MachineController::CheckDinoCreation(const Dino& dino) {
  if (_iDino) _iDino->sprite = dino.icon;
}

}  // namespace Brenvik
