/*
 * Polls SDL until its queue is empty and appends the matching engine events in the order they
 * arrived. Translate chooses by event type and leaves window, finger and key events to their own
 * helpers; types without a case are dropped. State kept between frames decides what gets reported:
 * whether the left button is held, which number a finger was given, and whether a pause was
 * already announced. Mouse and finger positions need separate conversions, because SDL gives the
 * first in window points and the second as fractions of the window.
 */
#include "platform/input/SdlInputSource.h"

#include <algorithm>

#include <SDL.h>

namespace engine {

SdlInputSource::SdlInputSource(SDL_Window* window) : _window(window) {}

void SdlInputSource::Collect(std::int64_t /*frame*/, std::vector<InputEvent>& events) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, events);
}

void SdlInputSource::Translate(const SDL_Event& event, std::vector<InputEvent>& events) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // _mouseDown makes presses and releases of pointer 0 alternate: a second press without a
      // release between is ignored, and so is a release whose press was not seen.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || _mouseDown)
        break;
      _mouseDown = true;
      events.push_back(InputEvent::Down(0, FromWindowPoint(event.button.x, event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
      events.push_back(InputEvent::Move(0, FromWindowPoint(event.motion.x, event.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !_mouseDown)
        break;
      _mouseDown = false;
      events.push_back(InputEvent::Up(0, FromWindowPoint(event.button.x, event.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      TranslateFinger(event, events);
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
#if defined(__EMSCRIPTEN__)
      // SDL reports the page's beforeunload as terminating, but the page may stay, or come back from
      // the browser's back-forward cache; leaving already paused and saved it (hidden page).
      if (event.type == SDL_APP_TERMINATING) break;
#endif
      events.push_back(InputEvent::Of(InputEvent::Kind::Quit));
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true, events);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false, events);
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event, events);
      break;
    case SDL_TEXTINPUT:
      events.push_back(InputEvent::TextTyped(event.text.text));
      break;
    case SDL_KEYDOWN:
      TranslateKey(event, events);
      break;
    default:
      break;
  }
}

void SdlInputSource::TranslateWindowEvent(const SDL_Event& event, std::vector<InputEvent>& events) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The size is asked for again because the event itself carries window points, not drawable
      // pixels.
      events.push_back(InputEvent::Resized(DrawableSize()));
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      SetPaused(true, events);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      SetPaused(false, events);
      break;
#if defined(__EMSCRIPTEN__)
    // The page's visibility: a hidden tab is the browser's background.
    case SDL_WINDOWEVENT_HIDDEN:
      SetPaused(true, events);
      break;
    case SDL_WINDOWEVENT_SHOWN:
      SetPaused(false, events);
      break;
#endif
    default:
      break;
  }
}

void SdlInputSource::TranslateFinger(const SDL_Event& event, std::vector<InputEvent>& events) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;
  // Only a finger going down may claim a number; motion and release just look it up and get -1 for
  // an unknown finger.
  const int pointer = FingerPointer(finger.fingerId, event.type == SDL_FINGERDOWN);
  if (pointer < 0) return;  // a finger that went down before we started listening
  const glm::vec2 position = FromNormalised(finger.x, finger.y);
  if (event.type == SDL_FINGERDOWN) {
    events.push_back(InputEvent::Down(pointer, position));
  } else if (event.type == SDL_FINGERMOTION) {
    events.push_back(InputEvent::Move(pointer, position));
  } else {
    events.push_back(InputEvent::Up(pointer, position));
    // The number is freed after the Up has been sent with it, so the next finger down can take it,
    // even within the same Collect.
    std::erase_if(_fingers, [&](const auto& entry) { return entry.first == finger.fingerId; });
  }
}

void SdlInputSource::TranslateKey(const SDL_Event& event, std::vector<InputEvent>& events) {
  // Key repeats are not filtered, so holding Backspace gives one event for each repeat SDL sends.
  switch (event.key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      events.push_back(InputEvent::KeyPressed(InputKey::Return));
      break;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      events.push_back(InputEvent::KeyPressed(InputKey::Escape));
      break;
    case SDLK_BACKSPACE:
      events.push_back(InputEvent::KeyPressed(InputKey::Backspace));
      break;
    default:
      break;
  }
}

void SdlInputSource::SetPaused(bool paused, std::vector<InputEvent>& events) {
  // _paused starts as false, so a Resume is reported only after a Pause. Being minimised and then
  // sent to the background gives a single Pause, and the first of the returning events ends it.
  if (_paused == paused) return;
  _paused = paused;
  events.push_back(InputEvent::Of(paused ? InputEvent::Kind::Pause : InputEvent::Kind::Resume));
}

glm::ivec2 SdlInputSource::DrawableSize() const {
  // Without a window this stays 0 x 0, and both position conversions have to cope with that.
  glm::ivec2 size{0};
  if (_window) SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
  return size;
}

// Mouse coordinates are in window points, which differ from drawable pixels on high-density screens.
glm::vec2 SdlInputSource::FromWindowPoint(int x, int y) const {
  glm::ivec2 points{0};
  if (_window) SDL_GetWindowSize(_window, &points.x, &points.y);
  const glm::ivec2 pixels = DrawableSize();
  if (points.x <= 0 || points.y <= 0)
    return {static_cast<float>(x), static_cast<float>(y)};  // no window to flip in
  // Rows run from 0 to points.y - 1, so the bottom row becomes y = 0. With a window of 800 x 600
  // points and 1600 x 1200 pixels the scale is 2, and a click at (10, 100) becomes (20, 998).
  const glm::vec2 scale = glm::vec2(pixels) / glm::vec2(points);
  return {static_cast<float>(x) * scale.x, static_cast<float>(points.y - 1 - y) * scale.y};
}

glm::vec2 SdlInputSource::FromNormalised(float x, float y) const {
  // The largest coordinate is size - 1, so a fraction of 1 lands on the last pixel and not one
  // past it: on 1000 x 2000 pixels, (0.5, 0) becomes (499.5, 1999). The lower bound of 0 covers a
  // size of 0, which would otherwise give -1.
  const glm::vec2 last = glm::max(glm::vec2(DrawableSize() - 1), glm::vec2(0.0f));
  return {std::clamp(x, 0.0f, 1.0f) * last.x, (1.0f - std::clamp(y, 0.0f, 1.0f)) * last.y};
}

int SdlInputSource::FingerPointer(std::int64_t finger, bool allocate) {
  // A finger already listed keeps its number, even if it goes down twice without a release
  // between.
  for (const auto& [id, pointer] : _fingers)
    if (id == finger) return pointer;
  if (!allocate) return -1;
  // The search starts at 1 because 0 belongs to the mouse. The list holds only fingers that have
  // not lifted, so with 1 and 3 in use the new finger gets 2.
  int pointer = 1;
  while (std::any_of(_fingers.begin(), _fingers.end(),
                     [&](const auto& entry) { return entry.second == pointer; }))
    ++pointer;
  _fingers.emplace_back(finger, pointer);
  return pointer;
}

}  // namespace engine
