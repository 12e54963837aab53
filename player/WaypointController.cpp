/*
 * Links the three station indicators to the character's travel. Start listens for new on-screen
 * icons and AddButton gives them an IndicatorButton, whose tap comes back through GoToPoint. The
 * travel routine lets PlanTravel choose the legs and hands them one after another to
 * Player::MoveTo, with IsMoving set meanwhile so that the buttons refuse further taps. Apart from
 * that, a routine held in animRoutine pulses one indicator's off-screen icon until StopAnim, and
 * the level decides which indicators are revealed.
 */
#include "player/WaypointController.h"

#include <algorithm>

#include "frame/DataManager.h"
#include "frame/QXTool.h"
#include "platform/core/Ease.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/ui/WaypointIndicator.h"
#include "player/Character.h"
#include "player/IndicatorButton.h"
#include "player/Player.h"

namespace Brenvik {

namespace {

constexpr float kButtonDelay = 0.01f;
constexpr float kRevealDelay = 0.1f;
constexpr float kPulseScale = 1.5f;
constexpr float kPulseHalf = 0.5f;
// Longer than the two halves of a pulse together (0.5 + 0.5 s), so the shrinking is due to end
// before the next growth starts.
constexpr float kPulsePeriod = 1.1f;
constexpr float kFacingDistance = 100.0f;

int CurrentLevel() {
  const DataManager* data = QXBehaviour::dataManager();
  return data ? data->GetLevel() : DataManager::DEFAULT_LEVEL;
}

}  // namespace

void WaypointController::VisitFields(engine::FieldVisitor& fields) {
  fields("sniperWaypoint", sniperWaypoint)("machineWaypoint", machineWaypoint)("zooWaypoint", zooWaypoint)(
      "points", points);
}

// Entries may be null when a field is not filled, so the loops over this list test each one.
std::vector<engine::Ref<engine::WaypointIndicator>> WaypointController::Indicators() const {
  return {sniperWaypoint, machineWaypoint, zooWaypoint};
}

void WaypointController::Start() {
  // Every display switch makes the facility build a new on-screen icon, and each one needs its button;
  // an icon built before this start step gets one too.
  for (const auto& indicator : Indicators()) {
    if (!indicator) continue;
    indicator->onScreenIconCreated.Subscribe(
        *this, [this, indicator](engine::GameObject& icon) { AddButton(indicator, icon); });
    if (engine::GameObject* icon = indicator->OnScreenIcon()) AddButton(indicator, *icon);
  }
  InvokeCallback(kRevealDelay, [this] { RevealByLevel(); });
}

void WaypointController::RevealByLevel() {
  // Level 1 shows none of the stations, level 2 the machine only, and level 3 and above all three.
  const int level = CurrentLevel();
  if (machineWaypoint) machineWaypoint->GetGameObject().SetActive(level > 1);
  if (sniperWaypoint) sniperWaypoint->GetGameObject().SetActive(level > 2);
  if (zooWaypoint) zooWaypoint->GetGameObject().SetActive(level > 2);
}

void WaypointController::AddButton(const engine::Ref<engine::WaypointIndicator>& indicator,
                                   engine::GameObject& icon) {
  // The icon can be destroyed during the delay, so the callback holds a Ref and tests it. It also
  // looks for an existing button only when it runs, so two requests for the same icon still add
  // just one.
  engine::Ref<engine::GameObject> target(icon);
  InvokeCallback(kButtonDelay, [target, indicator] {
    if (!target || !indicator || target->GetComponent<IndicatorButton>()) return;
    target->AddComponent<IndicatorButton>().Init(indicator);
  });
}

// IsMoving is not tested here: a caller has to do that first, as IndicatorButton::OnClick does, or
// two travels would steer the character at once.
void WaypointController::GoToPoint(const engine::Ref<engine::WaypointIndicator>& waypoint) {
  StartRoutine(GoToPointProcess(waypoint));
}

std::vector<engine::Transform*> WaypointController::PlanTravel(const std::vector<engine::Transform*>& points,
                                                               engine::Transform& destination,
                                                               const glm::vec3& character) {
  // Take a character at 0, the destination at 10 and points at -2, 3, 7 and 12 on one line. The
  // reach is 10; -2 lies 12 from the goal and is dropped. The rest sort to 3, 7, 10, 12, and the
  // cut after the destination leaves 3, 7, 10.
  const glm::vec3 goal = destination.Position();
  const float reach = glm::distance(character, goal);
  std::vector<engine::Transform*> legs;
  for (engine::Transform* point : points)
    if (point && glm::distance(point->Position(), goal) <= reach) legs.push_back(point);
  // Added last, so in the stable sort a path point at the same distance from the character still
  // comes before the destination.
  legs.push_back(&destination);
  std::vector<float> distance(legs.size());
  std::vector<std::size_t> order(legs.size());
  for (std::size_t i = 0; i < legs.size(); ++i) {
    distance[i] = glm::distance(legs[i]->Position(), character);
    // Indices are sorted instead of the legs, so that each distance stays matched to its leg.
    order[i] = i;
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return distance[a] < distance[b]; });
  // A kept point beyond the destination would sort after it and walk the character out of the
  // station's volume again, facing the wrong way: the travel stops at the destination.
  std::vector<engine::Transform*> sorted;
  for (std::size_t index : order) {
    sorted.push_back(legs[index]);
    if (legs[index] == &destination) break;
  }
  return sorted;
}

// The waypoint is taken by value because the routine lives on after the call that started it, when
// a reference to the caller's Ref could dangle.
engine::Routine WaypointController::GoToPointProcess(engine::Ref<engine::WaypointIndicator> waypoint) {
  IsMoving = true;
  Player* controls = player();
  if (!waypoint || !controls || !controls->character) {
    IsMoving = false;
    co_return;
  }
  std::vector<engine::Transform*> path;
  for (const auto& point : points) path.push_back(point.Get());
  // The planned raw pointers are turned into Refs before the first wait, since a path point may be
  // destroyed while the character is under way.
  std::vector<engine::Ref<engine::Transform>> legs;
  for (engine::Transform* leg :
       PlanTravel(path, waypoint->GetTransform(), controls->character->GetTransform().Position()))
    legs.emplace_back(leg);
  for (const auto& leg : legs) {
    if (leg && player()) player()->MoveTo(leg->Position(), LEG_DURATION);
    // Each leg takes the same time whatever its length, so long legs are walked faster. A leg
    // whose point has gone still uses up its wait.
    co_await engine::WaitSeconds{LEG_DURATION};
  }
  // PlanTravel ends its list with the destination, so the list is not empty and its last entry is
  // the station itself.
  const engine::Ref<engine::Transform>& last = legs.back();
  if (last && player() && player()->character) {
    // Aiming at a spot 100 units ahead of the station makes the character face the way the station
    // faces. Standing 1 unit to the side changes that by only about 0.6 degrees.
    const glm::vec3 facing = last->Position() + kFacingDistance * last->Forward();
    GetWorld()
        .Tweens()
        .LookAt(player()->character->GetTransform(), facing, FINAL_TURN_DURATION)
        .SetEase(engine::Ease::InOutSine);
  }
  // The final turn has only been started here, so a new travel is accepted while it still runs.
  IsMoving = false;
}

void WaypointController::EnableAll(bool enable) {
  // Only showing is held back by the level; hiding works at any level.
  if (enable && CurrentLevel() <= 2) return;
  for (const auto& indicator : Indicators())
    if (indicator) indicator->SetEnabled(enable);
}

// Unlike EnableAll this ignores the level, so a pulse can bring up a station that RevealByLevel
// left hidden.
void WaypointController::ShowIndicator(const engine::Ref<engine::WaypointIndicator>& waypoint) {
  if (!waypoint) return;
  waypoint->GetGameObject().SetActive(true);
  waypoint->SetEnabled(true);
}

void WaypointController::AnimWaypoint(const engine::Ref<engine::WaypointIndicator>& waypoint) {
  // A second pulse over a running one would leave the first unstoppable by StopAnim.
  if (animRoutine) StopRoutine(animRoutine);
  animRoutine = StartRoutine(AnimProcess(waypoint));
}

// The loop has no end of its own; it is stopped through the handle in animRoutine.
engine::Routine WaypointController::AnimProcess(engine::Ref<engine::WaypointIndicator> waypoint) {
  while (true) {
    AnimNextWaypoint(waypoint);
    co_await engine::WaitSeconds{kPulsePeriod};
  }
}

void WaypointController::AnimNextWaypoint(const engine::Ref<engine::WaypointIndicator>& waypoint) {
  if (!waypoint) return;
  ShowIndicator(waypoint);
  // The size goes from 0.5 to 0.5 * 1.5 = 0.75 in half a second, and the delayed call then brings
  // it back in the same time.
  const float big = DEFAULT_INDICATOR_SIZE * kPulseScale;
  ResizeOffScreen(waypoint, DEFAULT_INDICATOR_SIZE, big);
  InvokeCallback(kPulseHalf,
                 [this, waypoint, big] { ResizeOffScreen(waypoint, big, DEFAULT_INDICATOR_SIZE); });
}

void WaypointController::ResizeOffScreen(const engine::Ref<engine::WaypointIndicator>& waypoint, float from,
                                         float to) {
  StartRoutine(QXTool::MoveValue(
      GetWorld().GetTime(),
      [waypoint](float size) {
        if (waypoint) waypoint->SetOffScreenSize(size);
      },
      from, to, kPulseHalf));
}

void WaypointController::StopAnim() {
  for (const auto& indicator : Indicators())
    if (indicator) indicator->SetOffScreenSize(DEFAULT_INDICATOR_SIZE);
  if (!animRoutine) return;
  StopRoutine(animRoutine);
  // The handle is emptied so that the next AnimWaypoint does not try to stop a routine that has
  // already been stopped.
  animRoutine = {};
}

}  // namespace Brenvik
