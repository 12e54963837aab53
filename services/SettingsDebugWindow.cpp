/*
 * Runs the hidden tool window: an unlock popup, a list of tool buttons copied from one template,
 * and two small dialogs, one for the A/B choice and one for typed values. Init adds the listeners
 * once, while OnEnable picks the popup or the list from the stored unlock flag each time the
 * window is enabled. The typed-value dialog is shared: clicking a tool stores its action in
 * _currentInputAction, and the OK button runs whichever action was stored last. Outside code
 * reaches the window through the static functions, which look it up from the QXManager instance.
 */
#include "services/SettingsDebugWindow.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ABTestingManager.h"
#include "services/ADataManager.h"
#include "services/AdsManager.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "services/SettingManager.h"

namespace Brenvik::Toolvane {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

std::string TrimSpaces(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kSpace);
  // Text made only of white space gives an empty string; stopping here also keeps npos out of the
  // substr arithmetic below.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

// The whole text as a finite number, or nothing.
std::optional<float> ParseNumber(const std::string& text) {
  const std::string trimmed = TrimSpaces(text);
  if (trimmed.empty()) return std::nullopt;
  float value = 0.0f;
  const char* begin = trimmed.data();
  // from_chars does not accept a leading plus sign, so it is stepped over: "+5" reads as 5.
  if (*begin == '+') ++begin;
  const auto [end, error] = std::from_chars(begin, trimmed.data() + trimmed.size(), value);
  // The end check refuses leftovers such as the s in 12s, the error check values too large for a
  // float such as 1e99, and isfinite the words inf and nan, which from_chars accepts.
  if (error != std::errc{} || end != trimmed.data() + trimmed.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Shortest decimal text that reads back as the same float ("20", "0.5").
std::string DecimalText(float value) {
  std::ostringstream out;
  out.precision(7);
  out << value;
  return out.str();
}

// Shows what the player types on the keyboard in the field while it is being edited.
engine::Routine MirrorKeyboard(engine::Keyboard& keyboard, engine::Ref<engine::InputField> field) {
  // field is copied into the coroutine, which outlives the call that started it; keyboard is only
  // referenced and must outlive the routine. Each frame the text is set only when it differs, and
  // losing the keyboard, the field or the focus ends the loop.
  while (keyboard.IsActive() && field && field->IsFocused()) {
    if (keyboard.Text() != field->GetText()) field->SetText(keyboard.Text());
    co_await engine::WaitFrame{};
  }
  // Whichever side ended the loop, the other is shut down too: losing focus closes the keyboard,
  // and closing the keyboard ends the edit.
  if (keyboard.IsActive()) keyboard.Close();
  if (field && field->IsFocused()) field->EndEdit();
}

}  // namespace

void SettingsDebugWindow::ConnectKeyboard(const engine::Ref<engine::InputField>& field) {
  if (!field) return;
  field->onFocus.AddListener(*this, [this, field] {
    auto* input = GetWorld().GetSystem<engine::InputSystem>();
    if (!input || !field) return;
    engine::Keyboard& keyboard = input->GetKeyboard();
    if (keyboard.IsActive()) keyboard.Close();
    if (keyboard.Open(field->GetText())) StartRoutine(MirrorKeyboard(keyboard, field));
  });
}

void SettingsDebugWindow::VisitFields(engine::FieldVisitor& fields) {
  fields("pwdPopup", pwdPopup)("pwdInput", pwdInput)("bPwdCancel", bPwdCancel)("bPwdOk", bPwdOk)(
      "cheatsWindow", cheatsWindow)("bClose", bClose)("pfDebugButton", pfDebugButton)(
      "cheatsContent", cheatsContent)("bMaxDebugger", bMaxDebugger)("bChooseAB", bChooseAB)(
      "abInputWindow", abInputWindow)("abDropdown", abDropdown)("bAbCancel", bAbCancel)("bAbOk", bAbOk)(
      "customInputWindow", customInputWindow)("customInput", customInput)("bInputCancel", bInputCancel)(
      "bInputOk", bInputOk);
}

bool SettingsDebugWindow::Unlocked() const {
  return QXMANAGER && QXMANAGER->dataManager && QXMANAGER->dataManager->GetDebugWindowOpened();
}

void SettingsDebugWindow::OnEnable() {
  const bool unlocked = Unlocked();
  SetShown(pwdPopup, !unlocked);
  SetShown(cheatsWindow, unlocked);
  // Dialogs left open when the window was closed are hidden, so each opening starts without them.
  SetShown(abInputWindow, false);
  SetShown(customInputWindow, false);
}

void SettingsDebugWindow::Close() {
  GetGameObject().SetActive(false);
}

void SettingsDebugWindow::Init() {
  // A second run would add every listener again and duplicate the built-in tools.
  if (_initialised) return;
  _initialised = true;
  if (bClose) bClose->onClick.AddListener(*this, [this] { Close(); });
  WirePassword();
  if (bMaxDebugger)
    bMaxDebugger->onClick.AddListener(*this, [this] {
      if (QXMANAGER && QXMANAGER->adsManager) QXMANAGER->adsManager->ShowMediationDebugger();
    });
  WireAbWindow();
  WireInputWindow();
  ConnectKeyboard(pwdInput);
  ConnectKeyboard(customInput);
  AddBuiltInTools();
}

bool SettingsDebugWindow::IsPasswordValid() const {
  return pwdInput && QXMANAGER && pwdInput->GetText() == QXMANAGER->qxConfig.gameQxId;
}

void SettingsDebugWindow::WirePassword() {
  if (bPwdCancel) bPwdCancel->onClick.AddListener(*this, [this] { Close(); });
  if (pwdInput)
    pwdInput->onValueChanged.AddListener(*this, [this](const std::string&) {
      // pwdInput needs no test here, since it is the field that raises the event. Any edit after a
      // wrong code takes the red away.
      if (pwdInput->textComponent) pwdInput->textComponent->color = TEXT_OK;
    });
  if (bPwdOk)
    bPwdOk->onClick.AddListener(*this, [this] {
      if (IsPasswordValid()) {
        // Storing the flag lets the next OnEnable go straight to the tool list. The windows are
        // swapped by hand because this one is already enabled.
        if (QXMANAGER && QXMANAGER->dataManager) QXMANAGER->dataManager->SetDebugWindowOpened(true);
        SetShown(pwdPopup, false);
        SetShown(cheatsWindow, true);
      } else if (pwdInput && pwdInput->textComponent) {
        pwdInput->textComponent->color = TEXT_WRONG;
      }
    });
}

void SettingsDebugWindow::WireAbWindow() {
  const QXConfig* config = QXMANAGER ? &QXMANAGER->qxConfig : nullptr;
  // With no samples the dialog has nothing to offer: the button stops being interactable and gets
  // no listener, so the dialog stays hidden.
  if (!config || config->ABSamples.empty()) {
    if (bChooseAB) bChooseAB->interactable = false;
    return;
  }
  if (abDropdown) {
    // Index 0 is the control group and the configured samples follow in their order, so two
    // samples give three options.
    std::vector<std::string> options{std::string(ABTestingManager::CONTROL)};
    options.insert(options.end(), config->ABSamples.begin(), config->ABSamples.end());
    abDropdown->ClearOptions();
    abDropdown->AddOptions(options);
  }
  if (bChooseAB) bChooseAB->onClick.AddListener(*this, [this] { SetShown(abInputWindow, true); });
  if (bAbCancel) bAbCancel->onClick.AddListener(*this, [this] { SetShown(abInputWindow, false); });
  if (bAbOk) bAbOk->onClick.AddListener(*this, [this] { ApplyAbChoice(); });
}

void SettingsDebugWindow::ApplyAbChoice() {
  if (!QXMANAGER || !abDropdown || abDropdown->options.empty()) return;
  const std::string option = abDropdown->options[static_cast<std::size_t>(abDropdown->Value())].text;
  // ABVersion 3 and the option "b " give "3-b".
  const std::string sample = std::to_string(QXMANAGER->qxConfig.ABVersion) + "-" + TrimSpaces(option);
  // The order matters: erasing after the write would take the new sample with it, and the store is
  // sealed only once the sample is in.
  ADataManager::DeleteAll(true);
  if (QXMANAGER->dataManager) QXMANAGER->dataManager->SetPlayerSample(sample);
  engine::LogInfo("[AB Testing] : forced " + sample + ", quitting");
  // The game saves its own state at quit (the zoo, for one); the next launch must find only the sample.
  if (engine::PreferencesStore* store = ADataManager::BoundStore()) store->Seal();
  GetWorld().RequestQuit();
}

void SettingsDebugWindow::WireInputWindow() {
  if (bInputCancel) bInputCancel->onClick.AddListener(*this, [this] { SetShown(customInputWindow, false); });
  if (bInputOk)
    bInputOk->onClick.AddListener(*this, [this] {
      const std::string text = customInput ? customInput->GetText() : std::string();
      // An action that returns false keeps the dialog open for another try; with no action stored,
      // OK just closes it.
      if (_currentInputAction && !_currentInputAction(text)) return;
      SetShown(customInputWindow, false);
    });
}

void SettingsDebugWindow::AddBuiltInTools() {
  AddInput(
      "Change Interstitial Delay",
      [this](const std::string& text) {
        const auto value = ParseNumber(text);
        if (!value) return false;
        if (QXMANAGER && QXMANAGER->adsManager) QXMANAGER->adsManager->delayInterstitialOverride = *value;
        return true;
      },
      [this] {
        if (!QXMANAGER) return std::string();
        const AdsManager* ads = QXMANAGER->adsManager.Get();
        // A negative override means none is set: -1 with an interval of 30 shows 30, while an
        // override of 0 is valid and shows 0.
        const float delay = ads && ads->delayInterstitialOverride >= 0.0f
                                ? ads->delayInterstitialOverride
                                : QXMANAGER->qxConfig.InterstitialInterval;
        return DecimalText(delay);
      });
  AddInput(
      "Change Timescale",
      [this](const std::string& text) {
        const auto value = ParseNumber(text);
        if (!value) return false;
        GetWorld().GetTime().SetTimeScale(*value);
        return true;
      },
      [this] { return DecimalText(GetWorld().GetTime().TimeScale()); });
}

engine::Button* SettingsDebugWindow::AddButton(std::string_view title) {
  if (!pfDebugButton) {
    engine::LogWarning("[Toolvane] the debug window has no button template: '" + std::string(title) +
                       "' is left out");
    return nullptr;
  }
  engine::Transform* parent = cheatsContent ? &cheatsContent->GetTransform() : nullptr;
  engine::GameObject* copy = GetWorld().Instantiate(pfDebugButton->GetGameObject(), parent);
  auto* button = copy ? copy->GetComponent<engine::Button>() : nullptr;
  if (!button) return nullptr;
  copy->SetActive(true);
  // Handlers that came along with the template are dropped, so a click runs only what the caller
  // adds afterwards.
  button->onClick.RemoveAllListeners();
  if (auto* label = copy->GetComponentInChildren<engine::Text>(true)) label->text = std::string(title);
  return button;
}

engine::Button* SettingsDebugWindow::AddInput(std::string_view title, InputAction action,
                                              CurrentValueSetter currentValue) {
  engine::Button* button = AddButton(title);
  if (!button) return nullptr;
  button->onClick.AddListener(*this,
                              [this, action = std::move(action), currentValue = std::move(currentValue)] {
                                // The current value is asked for at click time, so the field shows
                                // the present setting and not the one from registration.
                                SetShown(customInputWindow, true);
                                if (customInput)
                                  customInput->SetText(currentValue ? currentValue() : std::string());
                                _currentInputAction = action;
                              });
  return button;
}

SettingsDebugWindow* SettingsDebugWindow::Registered() {
  // SettingManager::Awake stores the panel in settingManager, so tools can be added only after it
  // has run.
  QXManager* root = QXManager::instance();
  SettingManager* settings = root ? root->settingManager.Get() : nullptr;
  SettingsDebugWindow* window = settings ? settings->debugWindow.Get() : nullptr;
  if (!window) engine::LogWarning("[Toolvane] no settings panel with a debug window: the tool is not added");
  return window;
}

engine::Button* SettingsDebugWindow::AddInputCustomDebug(std::string_view buttonTitle,
                                                         std::function<void(std::string)> onValidate,
                                                         CurrentValueSetter currentValue) {
  SettingsDebugWindow* window = Registered();
  if (!window) return nullptr;
  return window->AddInput(
      buttonTitle,
      [onValidate = std::move(onValidate)](const std::string& text) {
        // onValidate returns nothing, so the dialog closes after any text; the callback has to
        // deal with bad input itself.
        if (onValidate) onValidate(text);
        return true;
      },
      std::move(currentValue));
}

engine::Button* SettingsDebugWindow::AddDirectCustomDebug(std::string_view buttonTitle,
                                                          std::function<void()> onClick) {
  SettingsDebugWindow* window = Registered();
  if (!window) return nullptr;
  engine::Button* button = window->AddButton(buttonTitle);
  // An empty onClick is allowed and gives a button that does nothing when clicked.
  if (button)
    button->onClick.AddListener(*window, [onClick = std::move(onClick)] {
      if (onClick) onClick();
    });
  return button;
}

}  // namespace Brenvik::Toolvane
