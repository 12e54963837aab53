#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "services/BaseManager.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class InputField;
class RectTransform;
}  // namespace engine

namespace Brenvik::Toolvane {

// The team's hidden tool window in the settings panel. The first opening asks for the unlock code (the
// configuration's game identifier, compared exactly); once unlocked (persisted as "DEBUG_OPENED") it
// shows the tool list: the mediation SDK's test screen, forcing an A/B group (which erases the whole
// store, keeps only the chosen sample and quits), the interstitial interval and the time scale. Any code
// can add its own tools with AddInputCustomDebug / AddDirectCustomDebug.
class SettingsDebugWindow final : public BaseManager {
  ENGINE_COMPONENT(SettingsDebugWindow)

  using CurrentValueSetter = std::function<std::string()>;
  static constexpr glm::vec4 TEXT_OK{0.0f, 0.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 TEXT_WRONG{1.0f, 0.0f, 0.0f, 1.0f};

  void VisitFields(engine::FieldVisitor& fields) override;
  // Every opening shows the unlock window or, once unlocked, the tool list.
  void OnEnable() override;

  // Wires everything and adds the built-in input tools; the settings panel calls it once at its start.
  void Init();
  bool IsPasswordValid() const;
  // A tool that opens the one-line input, pre-filled with `currentValue()`, and applies `onValidate`.
  static engine::Button* AddInputCustomDebug(std::string_view buttonTitle,
                                             std::function<void(std::string)> onValidate,
                                             CurrentValueSetter currentValue = {});
  // A tool that runs `onClick` at once.
  static engine::Button* AddDirectCustomDebug(std::string_view buttonTitle,
                                              std::function<void()> onClick = {});

  engine::Ref<engine::GameObject> pwdPopup;
  engine::Ref<engine::InputField> pwdInput;
  engine::Ref<engine::Button> bPwdCancel;
  engine::Ref<engine::Button> bPwdOk;
  engine::Ref<engine::GameObject> cheatsWindow;
  engine::Ref<engine::Button> bClose;
  engine::Ref<engine::Button> pfDebugButton;
  engine::Ref<engine::RectTransform> cheatsContent;
  engine::Ref<engine::Button> bMaxDebugger;
  engine::Ref<engine::Button> bChooseAB;
  engine::Ref<engine::GameObject> abInputWindow;
  engine::Ref<engine::Dropdown> abDropdown;
  engine::Ref<engine::Button> bAbCancel;
  engine::Ref<engine::Button> bAbOk;
  engine::Ref<engine::GameObject> customInputWindow;
  engine::Ref<engine::InputField> customInput;
  engine::Ref<engine::Button> bInputCancel;
  engine::Ref<engine::Button> bInputOk;

 private:
  // Applies the entered text; false leaves the input window open (a value that does not parse).
  using InputAction = std::function<bool(const std::string&)>;

  static SettingsDebugWindow* Registered();
  engine::Button* AddButton(std::string_view title);
  engine::Button* AddInput(std::string_view title, InputAction action, CurrentValueSetter currentValue);
  // Typing on the platform's keyboard fills the field while it has the focus.
  void ConnectKeyboard(const engine::Ref<engine::InputField>& field);
  void WirePassword();
  void WireAbWindow();
  void WireInputWindow();
  void AddBuiltInTools();
  void ApplyAbChoice();
  void Close();
  bool Unlocked() const;

  InputAction _currentInputAction;
  bool _initialised = false;
};

}  // namespace Brenvik::Toolvane
