#pragma once

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "frame/QXBehaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
class PanRecognizer;
}  // namespace engine

namespace Brenvik {

class Character;
class HuntController;
class PadController;

// The one-thumb control: a single pan anywhere on the screen walks the character with its vertical
// travel (a dead zone, then full speed at 12.5 % of the viewport height) and turns it with its horizontal
// movement; while aiming (FullRotation) it turns slower and pitches the camera instead. Registers as
// PLAYER. The five flags are the only way stations, travel and the tutorial lock the controls; whoever
// sets one clears it.
class Player final : public QXBehaviour {
  ENGINE_COMPONENT(Player)

  // Fractions of the camera's viewport height: the dead zone, and the further travel to full speed.
  static constexpr float MIN_PAN_DISTANCE = 0.025f;
  static constexpr float MAX_PAN_DISTANCE = 0.1f;
  // Degrees per reference pixel of horizontal travel, walking and aiming.
  static constexpr float TURN_FACTOR = 2.0f;
  static constexpr float AIM_TURN_FACTOR = 0.8f;
  // Degrees of camera pitch per pixel of vertical travel while aiming, and the pitch it never passes.
  static constexpr float AIM_PITCH_FACTOR = -0.06f;
  static constexpr float MAX_AIM_PITCH = 85.0f;
  static constexpr float CAM_DRIFT_SPEED = 5.0f;

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Moves and turns the character to `point` over `duration`, ease in-out-sine, with the camera, walking
  // and turning frozen until the turn ends.
  void MoveTo(const glm::vec3& point, float duration);
  // Builds the pan gesture and hands it to the platform's gesture host.
  void InitPan();

  bool IsControllable = true;
  bool FreezeMovement = false;
  bool FreezeRotation = false;
  bool FreezeCam = false;
  bool FullRotation = false;

  engine::Ref<Character> character;
  engine::Ref<HuntController> huntController;  // the sniper station
  engine::Ref<PadController> padController;    // the recipe pad

  const glm::quat& StartCamRotation() const { return _startCamRotation; }
  const std::shared_ptr<engine::PanRecognizer>& Pan() const { return _pan; }

 private:
  void OnPan(const engine::PanRecognizer& pan);
  void PanExecuting(const engine::PanRecognizer& pan);
  void Turn(const engine::PanRecognizer& pan);
  void Walk(const engine::PanRecognizer& pan);
  engine::Camera* GameCamera() const;

  glm::quat _startCamRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool _panDown = false;
  // Counts MoveTo calls: a travel starts its next leg in the very frame the previous leg's turn ends, and
  // that older turn must not hand the controls back in the middle of the travel.
  int _moveCount = 0;
  std::shared_ptr<engine::PanRecognizer> _pan;
};

}  // namespace Brenvik
