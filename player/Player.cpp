/*
 * Turns one pan gesture into walking and turning of the character and eases the camera back to the
 * local rotation it had on waking. Start builds the recogniser, whose updates reach OnPan; that
 * passes executing pans through PanExecuting to Turn and then Walk. The public flags decide at
 * each step what still responds. MoveTo takes the character over by setting three of them and
 * gives them back when its look-at tween completes.
 */
#include "player/Player.h"

#include <algorithm>
#include <cmath>

#include "animals/HuntController.h"
#include "dna/PadController.h"
#include "frame/Cam.h"
#include "frame/Game.h"
#include "platform/core/Ease.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Maths.h"
#include "platform/core/Transform.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PanRecognizer.h"
#include "platform/render/Camera.h"
#include "player/Character.h"

namespace Brenvik {

namespace {

// Normalised linear interpolation along the shorter arc.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t) {
  // A quaternion and its negative describe the same rotation. A negative dot product means the
  // blend would take the long way round, so the target is flipped first.
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

void Player::VisitFields(engine::FieldVisitor& fields) {
  fields("character", character)("huntController", huntController)("padController", padController);
}

void Player::Awake() {
  QXBehaviour::Awake();
  PLAYER = this;
  if (engine::Camera* camera = GameCamera()) {
    // The camera rides on the character, where the scene placed it, so walking and turning carry the
    // view along; its drift and the aiming pitch then work on its rotation relative to the character.
    if (character && !camera->GetTransform().IsChildOf(character->GetTransform()))
      camera->GetTransform().SetParent(&character->GetTransform(), true);
    // Read only after the parenting above, because a local rotation is relative to the parent the
    // camera has from then on.
    _startCamRotation = camera->GetTransform().LocalRotation();
  } else
    engine::LogWarning("Player: no game camera registered before the player; the camera will not drift back");
}

void Player::Start() {
  InitPan();
  if (padController) padController->Enable(true);
}

void Player::InitPan() {
  auto* input = GetWorld().GetSystem<engine::InputSystem>();
  if (!input) {
    engine::LogWarning("Player: the world has no input system; the pan gesture is not set up");
    return;
  }
  _pan = std::make_shared<engine::PanRecognizer>(0.0f);
  _pan->stateUpdated.Subscribe(*this, [this](const engine::PanRecognizer& pan) { OnPan(pan); });
  input->Gestures().Add(_pan);
  input->Gestures().ShowTouchMarkers(false);
}

void Player::OnDestroy() {
  // The gesture is null when InitPan found no input system; then there is nothing to take off the
  // gesture host.
  if (_pan) {
    if (auto* input = GetWorld().GetSystem<engine::InputSystem>()) input->Gestures().Remove(*_pan);
    _pan.reset();
  }
  QXBehaviour::OnDestroy();
}

void Player::OnPan(const engine::PanRecognizer& pan) {
  if (!game() || game()->state() != Game::States::Playing) return;
  switch (pan.State()) {
    case engine::GestureState::Began:
      // Executing updates count only after a Began seen while playing, so a pan that started in
      // another game state does not move the character once play begins.
      _panDown = true;
      break;
    case engine::GestureState::Ended:
    case engine::GestureState::Cancelled:
      if (character) character->StopMoving();
      _panDown = false;
      break;
    case engine::GestureState::Executing:
      if (_panDown && IsControllable) PanExecuting(pan);
      break;
    default:
      break;
  }
}

void Player::PanExecuting(const engine::PanRecognizer& pan) {
  if (!character) return;
  if (!FreezeRotation) Turn(pan);
  Walk(pan);
}

void Player::Turn(const engine::PanRecognizer& pan) {
  const float factor = FullRotation ? AIM_TURN_FACTOR : TURN_FACTOR;
  engine::Transform& body = character->GetTransform();
  glm::vec3 euler = body.LocalEulerAngles();
  // With a screen scale of 1, a horizontal step of 100 turns the character by 2.0 * 100 * 0.1 = 20
  // degrees while walking and by 8 while aiming.
  euler.y += factor * pan.Dx() / ScreenScaleH() * 0.1f;
  body.SetLocalEulerAngles(euler);
  if (!FullRotation) return;
  engine::Camera* camera = GameCamera();
  if (!camera) return;
  // Past straight up or down the view would turn over, so the aim stops short of the vertical.
  engine::Transform& view = camera->GetTransform();
  // The pitch is wrapped before clamping: an angle read as 350 means -10, and unwrapped it would
  // be clamped to 85 and throw the view to the other side.
  glm::vec3 cameraEuler = view.EulerAngles();
  cameraEuler.x = std::clamp(engine::WrapAngle180(cameraEuler.x) + pan.Dy() * AIM_PITCH_FACTOR,
                             -MAX_AIM_PITCH, MAX_AIM_PITCH);
  view.SetEulerAngles(cameraEuler);
}

void Player::Walk(const engine::PanRecognizer& pan) {
  engine::Camera* camera = GameCamera();
  if (!camera) return;
  // The vertical travel since the pan began becomes a fraction of the viewport height, so the same
  // share of the screen gives the same speed at any resolution.
  const float v = camera->ScreenToViewportPoint(glm::vec3(0.0f, pan.TotalY(), 0.0f)).y;
  // This test comes before the FreezeMovement test, so a pan inside the dead zone stops the
  // character even while walking is frozen.
  if (std::abs(v) <= MIN_PAN_DISTANCE) {
    character->StopMoving();
    return;
  }
  if (FreezeMovement) return;
  // Speed starts from zero at the edge of the dead zone: v = 0.075 gives (0.075 - 0.025) / 0.1 =
  // 0.5, and v = -0.2 is limited to 1 and then negated.
  float ratio = std::clamp((std::abs(v) - MIN_PAN_DISTANCE) / MAX_PAN_DISTANCE, 0.0f, 1.0f);
  if (v < 0.0f) ratio = -ratio;
  character->Move(ratio);
}

void Player::Update() {
  // While aiming, the drift would pull against the pitch that Turn sets, so it rests.
  if (FullRotation || FreezeCam) return;
  engine::Camera* camera = GameCamera();
  if (!camera) return;
  engine::Transform& view = camera->GetTransform();
  // At 60 frames per second about 0.083 of the remaining rotation is covered per frame. A frame
  // longer than 0.2 s would give more than 1 and overshoot without the limit.
  const float t = std::min(GetWorld().GetTime().DeltaTime() * CAM_DRIFT_SPEED, 1.0f);
  view.SetLocalRotation(Nlerp(view.LocalRotation(), _startCamRotation, t));
}

void Player::MoveTo(const glm::vec3& point, float duration) {
  if (!character) return;
  FreezeCam = FreezeMovement = FreezeRotation = true;
  engine::Transform& body = character->GetTransform();
  auto& tweens = GetWorld().Tweens();
  tweens.Move(body, point, duration).SetEase(engine::Ease::InOutSine);
  // The callback keeps its own number. If a second MoveTo has raised the counter to 2, the
  // callback of move 1 finds a mismatch and leaves the flags set; the callback of move 2 clears
  // them.
  const int move = ++_moveCount;
  engine::Ref<Player> self(this);
  tweens.LookAt(body, point, duration).SetEase(engine::Ease::InOutSine).OnComplete([self, move] {
    if (!self || self->_moveCount != move) return;
    self->FreezeCam = self->FreezeMovement = self->FreezeRotation = false;
  });
}

engine::Camera* Player::GameCamera() const {
  return cam() ? cam()->qxCamera.Get() : nullptr;
}

}  // namespace Brenvik
