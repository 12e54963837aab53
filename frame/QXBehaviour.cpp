/*
 * Gives components their shared start-up, shutdown and waiting behaviour. Awake looks up the
 * services root for the static registry, and OnDestroy passes on to the clean-up hook only while
 * the app keeps running. Delayed calls and the keyboard watch are both routines started on the
 * component itself.
 */
#include "frame/QXBehaviour.h"

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

#include "platform/core/World.h"
#include "services/QXManager.h"

namespace Brenvik {
namespace {

constexpr float kReferenceWidth = 1248.0f;
constexpr float kReferenceHeight = 2688.0f;

}  // namespace

// Can turn false again later, because a slot reads as empty once its object is destroyed.
bool QXBehaviour::IsInit() {
  return GAME && DATAMANAGER && RESOURCESMANAGER && PLAYER && CAM;
}

// An override has to call this itself, as ResourcesManager does, since the lookup happens nowhere
// else in the class.
void QXBehaviour::Awake() {
  if (!QXMANAGER) QXMANAGER = Toolvane::QXManager::instance();
}

void QXBehaviour::OnApplicationQuit() {
  isQuitting = true;
}

void QXBehaviour::OnDestroy() {
  // Components on inactive objects never hear the quit notification, so the world's own flag counts too.
  if (!isQuitting && !GetWorld().IsQuitting()) OnDestroyNotQuitting();
}

engine::RoutineHandle QXBehaviour::InvokeCallback(float delay, std::function<void()> lambda,
                                                  bool unscaleTIme) {
  return StartRoutine(engine::DelayedCall(delay, std::move(lambda), unscaleTIme));
}

// A screen 624 pixels wide gives 0.5.
float QXBehaviour::ScreenScaleW() const {
  return static_cast<float>(GetWorld().ScreenSize().x) / kReferenceWidth;
}

float QXBehaviour::ScreenScaleH() const {
  return static_cast<float>(GetWorld().ScreenSize().y) / kReferenceHeight;
}

namespace {

// Waits while the keyboard is up, then hands over the text if it was finished with "done".
engine::Routine WatchKeyboard(engine::Keyboard& keyboard, std::function<void(const std::string&)> action) {
  while (keyboard.IsActive()) co_await engine::WaitFrame{};
  if (keyboard.Status() == engine::KeyboardStatus::Done && action) action(keyboard.Text());
}

}  // namespace

void QXBehaviour::OpenKeyboard(std::function<void(const std::string&)> action, const std::string& text,
                               engine::KeyboardType keyboardType, bool autocorrection, bool multiline,
                               bool secure, bool alert, const std::string& textPlaceholder,
                               int characterLimit) {
  // Stored before the checks below, so it replaces the previous action even when no keyboard
  // opens.
  _keyboardAction = std::move(action);
  auto* input = GetWorld().GetSystem<engine::InputSystem>();
  if (!input) return;
  engine::Keyboard& keyboard = input->GetKeyboard();
  engine::KeyboardSettings settings;
  settings.type = keyboardType;
  settings.autocorrection = autocorrection;
  settings.multiline = multiline;
  settings.secure = secure;
  settings.alert = alert;
  settings.placeholder = textPlaceholder;
  settings.characterLimit = characterLimit;
  if (!keyboard.Open(text, settings)) return;
  _keyboard = &keyboard;
  // The routine gets its own copy of the action, so a later OpenKeyboard call that replaces the
  // member does not change what this one calls.
  StartRoutine(WatchKeyboard(keyboard, _keyboardAction));
}

}  // namespace Brenvik
