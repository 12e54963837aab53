#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Event.h"
#include "platform/input/GestureRecognizer.h"

namespace engine {

// One-finger pan. It follows the first pointer that goes down while it is idle; other fingers are
// ignored until that one lifts. Values are pixels, y up.
//
// What one drag reports through stateUpdated, with threshold 0:
//   finger down                          -> Began      delta (0,0), total (0,0)
//   each frame in which the finger moved -> Executing  delta = the frame's movement (all its moves summed),
//                                                      total = movement since Began
//   finger up                            -> Executing first if the release itself moved the finger,
//                                           then Ended (delta (0,0), total kept)
// Frames without movement report nothing. With a threshold above 0 the down only makes the pan Possible
// (no report); the move that takes the finger `threshold` pixels or more from where it went down reports
// Began (delta and total 0, counted from there on); lifting before that reports Failed. A pointer cancel
// from the system (the app going to the background) ends a running pan as Ended, so listeners that stop
// on Ended always get their stop; Cancel() from code reports Cancelled.
class PanRecognizer : public GestureRecognizer {
 public:
  explicit PanRecognizer(float threshold = 0.0f) : _threshold(threshold) {}

  // Raised on every state update listed above.
  Event<const PanRecognizer&> stateUpdated;

  GestureState State() const { return _state; }
  // Movement reported by the current update.
  glm::vec2 Delta() const { return _delta; }
  float Dx() const { return _delta.x; }
  float Dy() const { return _delta.y; }
  // Movement since the pan began.
  glm::vec2 Total() const { return _total; }
  float TotalX() const { return _total.x; }
  float TotalY() const { return _total.y; }
  // Where the pan began, and where its finger is now.
  glm::vec2 StartPosition() const { return _start; }
  glm::vec2 Position() const { return _position; }
  // The followed pointer, while one is down.
  std::optional<int> PointerId() const { return _pointer; }
  bool IsRunning() const { return _state == GestureState::Began || _state == GestureState::Executing; }

  float Threshold() const { return _threshold; }
  void SetThreshold(float pixels) { _threshold = pixels; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnInputFrameEnd() override;
  void Cancel() override;

 private:
  void Begin();
  void ReportMovement();
  void Finish(GestureState state);
  void Report(GestureState state, glm::vec2 delta);

  float _threshold;
  GestureState _state = GestureState::Possible;
  std::optional<int> _pointer;
  glm::vec2 _down{0.0f};
  glm::vec2 _start{0.0f};
  glm::vec2 _position{0.0f};
  glm::vec2 _pending{0.0f};  // movement since the last report
  glm::vec2 _delta{0.0f};
  glm::vec2 _total{0.0f};
};

}  // namespace engine
