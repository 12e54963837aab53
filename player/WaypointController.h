#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "frame/QXSingleton.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
class WaypointIndicator;
}  // namespace engine

namespace Brenvik {

// The three station indicators (sniper post, DNA machine, zoo): a tap on one walks the character along
// the lab's path points to that station; during the first levels it reveals them one by one and makes the
// next one pulse.
class WaypointController final : public QXSingleton<WaypointController> {
  ENGINE_COMPONENT(WaypointController)

  static constexpr float DEFAULT_INDICATOR_SIZE = 0.5f;
  static constexpr float LEG_DURATION = 1.0f;
  static constexpr float FINAL_TURN_DURATION = 0.5f;

  void VisitFields(engine::FieldVisitor& fields) override;
  void Start() override;

  // Starts the travel to the station of `waypoint`.
  void GoToPoint(const engine::Ref<engine::WaypointIndicator>& waypoint);
  // Shows or hides all three indicators; showing does nothing while the level is 2 or less.
  void EnableAll(bool enable);
  void ShowIndicator(const engine::Ref<engine::WaypointIndicator>& waypoint);
  // An endless pulse of the indicator's off-screen icon, one pulse every 1.1 s.
  void AnimWaypoint(const engine::Ref<engine::WaypointIndicator>& waypoint);
  void StopAnim();
  // Gives the on-screen icon the indicator has just created a tap button.
  void AddButton(const engine::Ref<engine::WaypointIndicator>& indicator, engine::GameObject& icon);

  // The legs of a travel from `character` to `destination` (its own transform last) over the path points:
  // points farther from the destination than the character is are left out, the rest go nearest to the
  // character first (ties keep their order), and the travel ends at the destination.
  static std::vector<engine::Transform*> PlanTravel(const std::vector<engine::Transform*>& points,
                                                    engine::Transform& destination,
                                                    const glm::vec3& character);

  engine::Ref<engine::WaypointIndicator> sniperWaypoint;
  engine::Ref<engine::WaypointIndicator> machineWaypoint;
  engine::Ref<engine::WaypointIndicator> zooWaypoint;
  std::vector<engine::Ref<engine::Transform>> points;
  engine::RoutineHandle animRoutine;
  bool IsMoving = false;

 private:
  std::vector<engine::Ref<engine::WaypointIndicator>> Indicators() const;
  void RevealByLevel();
  engine::Routine GoToPointProcess(engine::Ref<engine::WaypointIndicator> waypoint);
  engine::Routine AnimProcess(engine::Ref<engine::WaypointIndicator> waypoint);
  void AnimNextWaypoint(const engine::Ref<engine::WaypointIndicator>& waypoint);
  void ResizeOffScreen(const engine::Ref<engine::WaypointIndicator>& waypoint, float from, float to);
};

}  // namespace Brenvik
