#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputSource.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// Drains SDL's event queue once per frame and turns what the game uses into raw input events:
//   - the mouse's left button as pointer 0 (moves only while it is held);
//   - touch fingers as pointers 1, 2, ... (the lowest free number, reused once the finger lifts), their
//     normalised positions mapped onto the window's pixels;
//   - SDL_QUIT and SDL_APP_TERMINATING as Quit; a window size change as Resize (drawable pixels);
//   - going to the background or being minimised as Pause, coming back or being restored as Resume
//     (each only once, however many of SDL's variants arrive);
//   - SDL_TEXTINPUT as Text; Return / keypad Enter, Escape / Android back, Backspace as keys.
// SDL's synthetic copies (mouse events made from touches, touches made from the mouse) are dropped, so
// one finger is never seen twice. Positions come out in drawable pixels with the origin at the bottom-left:
// SDL's row 0 (the top) becomes y = height - 1.
class SdlInputSource : public InputSource {
 public:
  // `window` (not owned) must outlive the source; SDL video must be initialised.
  explicit SdlInputSource(SDL_Window* window);

  void Collect(std::int64_t frame, std::vector<InputEvent>& events) override;

 private:
  void Translate(const SDL_Event& event, std::vector<InputEvent>& events);
  void TranslateWindowEvent(const SDL_Event& event, std::vector<InputEvent>& events);
  void TranslateFinger(const SDL_Event& event, std::vector<InputEvent>& events);
  void TranslateKey(const SDL_Event& event, std::vector<InputEvent>& events);
  void SetPaused(bool paused, std::vector<InputEvent>& events);
  glm::vec2 FromWindowPoint(int x, int y) const;
  glm::vec2 FromNormalised(float x, float y) const;
  glm::ivec2 DrawableSize() const;
  int FingerPointer(std::int64_t finger, bool allocate);

  SDL_Window* _window;
  std::vector<std::pair<std::int64_t, int>> _fingers;  // SDL finger id -> our pointer id
  bool _mouseDown = false;
  bool _paused = false;
};

}  // namespace engine
