/*
 * Maps gesture states to fixed, readable names with static lifetime.
 */
#include "platform/input/GestureRecognizer.h"

namespace engine {

const char* GestureStateName(GestureState state) {
  switch (state) {
    case GestureState::Possible:
      return "Possible";
    case GestureState::Began:
      return "Began";
    case GestureState::Executing:
      return "Executing";
    case GestureState::Ended:
      return "Ended";
    case GestureState::Failed:
      return "Failed";
    case GestureState::Cancelled:
      return "Cancelled";
  }
  // Reached only by a value outside the enumeration, for instance from a cast.
  return "?";
}

}  // namespace engine
