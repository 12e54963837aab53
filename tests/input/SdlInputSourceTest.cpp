/*
 * Fills SDL's event queue by hand and checks the engine events that SdlInputSource makes of it.
 * The fixture opens a window on the dummy driver and empties the queue, its helpers each build one
 * kind of SDL event and send it through Push, and Collect takes out what has piled up as a single
 * frame. One test compares a whole list of translated events, one drives a pan gesture through a
 * stepped world, and one resizes the window.
 */
#include <gtest/gtest.h>

// The test target does not get SDL's include folder (only the library's link), so name the header by its
// folder.
#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/InputEventCodec.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PanRecognizer.h"
#include "platform/input/SdlInputSource.h"

namespace {

using engine::InputEvent;

// The sides differ, so mixing up width and height would show in the expected positions.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

// SDL with its dummy video driver: a window without a display, and an event queue tests can fill.
class SdlDummyVideo : public testing::Test {
 protected:
  void SetUp() override {
    // Has to come before SDL_Init, which reads the hint when it picks the video driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    _window = SDL_CreateWindow("input test", 0, 0, kWidth, kHeight, 0);
    ASSERT_NE(_window, nullptr) << SDL_GetError();
    Drain();
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when there may be no window.
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
  }

  // Whatever SDL queued by itself (window shown, focus) is not part of a test.
  void Drain() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
  }
  void Push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union whose motion and button members lay out their fields differently, so
    // the type decides which one is filled.
    if (type == SDL_MOUSEMOTION) {
      event.motion.which = which;
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.which = which;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    Push(event);
  }
  // Positions are fractions of the window from 0 to 1, with y growing downwards, as SDL reports
  // touches.
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    Push(event);
  }
  void Window(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    Push(event);
  }
  void Simple(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    Push(event);
  }
  void Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    Push(event);
  }
  void Text(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is left alone, so the text stays terminated even
    // when it is cut to fit.
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    Push(event);
  }
  std::vector<InputEvent> Collect(engine::SdlInputSource& source) {
    std::vector<InputEvent> events;
    source.Collect(1, events);
    return events;
  }

  // Owned by the fixture. The tests' sources and worlds are locals holding this pointer, so they
  // are gone before TearDown destroys it.
  SDL_Window* _window = nullptr;
};

// Positions span 0 to 199 across and 0 to 99 up. A mouse y of 0 becomes 99 - 0 = 99, and a finger
// at (1.0, 0.5) becomes (1.0 * 199, 0.5 * 99) = (199, 49.5). The mouse is pointer 0, and fingers
// take the lowest free number from 1.
TEST_F(SdlDummyVideo, TranslatesSdlEventsIntoBottomLeftPixelsAndDropsDuplicates) {
  engine::SdlInputSource source(_window);
  Mouse(SDL_MOUSEMOTION, 5, 5);  // hovering is not a pointer
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 0);
  Mouse(SDL_MOUSEMOTION, 12, 99);
  Mouse(SDL_MOUSEMOTION, 50, 50, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of a touch
  Mouse(SDL_MOUSEBUTTONUP, 12, 99);
  Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.0f);
  Finger(SDL_FINGERDOWN, 1002, 0.0f, 1.0f);
  Finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);  // SDL's touch copy of the mouse
  Finger(SDL_FINGERUP, 1001, 0.5f, 0.0f);
  Finger(SDL_FINGERDOWN, 1004, 1.0f, 0.5f);    // reuses the freed number
  Finger(SDL_FINGERMOTION, 1005, 0.1f, 0.1f);  // never went down: ignored
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Simple(SDL_APP_WILLENTERBACKGROUND);  // the same pause, said twice
  Window(SDL_WINDOWEVENT_RESTORED);
  Text("é");
  Key(SDLK_RETURN);
  // Yields no event of its own, as letters arrive through text input.
  Key(SDLK_a);
  Key(SDLK_AC_BACK);
  Simple(SDL_QUIT);

  const std::vector<InputEvent> expected{
      InputEvent::Down(0, {10, 99}),
      InputEvent::Move(0, {12, 0}),
      InputEvent::Up(0, {12, 0}),
      InputEvent::Down(1, {99.5f, 99}),
      InputEvent::Down(2, {0, 0}),
      InputEvent::Up(1, {99.5f, 99}),
      InputEvent::Down(1, {199, 49.5f}),
      InputEvent::Of(InputEvent::Kind::Pause),
      InputEvent::Of(InputEvent::Kind::Resume),
      InputEvent::TextTyped("é"),
      InputEvent::KeyPressed(engine::InputKey::Return),
      InputEvent::KeyPressed(engine::InputKey::Escape),
      InputEvent::Of(InputEvent::Kind::Quit),
  };
  const std::vector<InputEvent> events = Collect(source);
  // Stops here on a mismatch, because the loop below indexes both lists by the same number.
  ASSERT_EQ(events.size(), expected.size());
  for (std::size_t i = 0; i < events.size(); ++i)
    EXPECT_EQ(events[i], expected[i]) << i << ": " << engine::InputEventCodec::EncodeEvent({1, events[i]});
}

TEST_F(SdlDummyVideo, DraggingTheMouseUpTheWindowPansWithPositiveY) {
  engine::World world;
  auto& input = world.AddSystem(
      std::make_unique<engine::InputSystem>(std::make_unique<engine::SdlInputSource>(_window)));
  auto pan = std::make_shared<engine::PanRecognizer>();
  input.Gestures().Add(pan);
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 80);
  // Stepping between the press and the motion puts them in separate frames, so Began can be seen
  // before Executing.
  world.Step(1.0f / 60);
  EXPECT_EQ(pan->State(), engine::GestureState::Began);
  EXPECT_TRUE(input.PrimaryButtonHeld());
  Mouse(SDL_MOUSEMOTION, 25, 30);  // SDL's y shrinks going up
  world.Step(1.0f / 60);
  EXPECT_EQ(pan->State(), engine::GestureState::Executing);
  // Flipped, y goes from 99 - 80 = 19 to 99 - 30 = 69, which is 50 upwards, and x goes from 20 to
  // 25.
  EXPECT_EQ(pan->Total(), glm::vec2(5, 50));
}

TEST_F(SdlDummyVideo, ResizeReportsTheNewDrawableSize) {
  engine::SdlInputSource source(_window);
  SDL_SetWindowSize(_window, 320, 240);
  // Drops whatever SDL queued for the resize, so that the event pushed next is the only one. That
  // event carries no size, so the 320 by 240 expected below has to be read from the window.
  Drain();
  Window(SDL_WINDOWEVENT_SIZE_CHANGED);
  const std::vector<InputEvent> events = Collect(source);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], InputEvent::Resized({320, 240}));
}

}  // namespace
