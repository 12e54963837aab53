#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "services/BaseManager.h"

namespace engine {
class Button;
class CanvasScaler;
class GameObject;
class Text;
}  // namespace engine

namespace Brenvik::Toolvane {

class LangSelector;
class SettingsDebugWindow;

// The settings panel, opened from the in-game menu: switches for sound effects, music and vibration
// (each shown only when its feature is on in the configuration, persisted, and applied at once), the
// privacy entry, the language picker (only when two or more languages have tables) and the version
// label, two quick taps on which open the hidden debug window. Its references are content.
class SettingManager final : public BaseManager {
  ENGINE_COMPONENT(SettingManager)

  static constexpr glm::vec4 COLOR_ON{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr glm::vec4 COLOR_OFF{0.7f, 0.7f, 0.7f, 1.0f};
  // Unscaled seconds between the two taps on the version label that open the debug window.
  static constexpr double DOUBLE_TAP = 0.3;
  static constexpr float LANDSCAPE_MATCH = 0.69f;

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;

  // Opens the panel with the language list closed.
  void Show();
  // Re-tints the switch buttons from the stored switches.
  void UpdateIHM();
  // Landscape screens match width and height with weight 0.69, portrait ones match the width.
  void UpdateCanvasScaler();
  std::string VersionText() const;

  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::Button> bClose;
  engine::Ref<engine::Button> bCloseBlackBG;
  engine::Ref<engine::Button> bDataPrivacy;
  engine::Ref<engine::Button> bSoundEffect;
  engine::Ref<engine::Button> bSoundMusic;
  engine::Ref<engine::Button> bVibration;
  engine::Ref<engine::GameObject> panelBts;
  engine::Ref<engine::Button> bLang;
  engine::Ref<engine::GameObject> langsContent;
  std::vector<engine::Ref<LangSelector>> langSelectors;
  engine::Ref<engine::Text> tVersion;
  engine::Ref<engine::Button> bVersion;
  engine::Ref<SettingsDebugWindow> debugWindow;
  engine::Ref<engine::CanvasScaler> canvasScaler;

 private:
  void BuildLanguageList();
  void WireButtons();
  void OnVersionTap();
  void SetLangFlag();
  static void Tint(const engine::Ref<engine::Button>& button, bool on);

  // Unscaled time of the previous tap on the version label; far in the past before the first tap, so
  // that a single tap early in a run cannot count as a double tap.
  double _versionLastClick = -1.0e9;
};

}  // namespace Brenvik::Toolvane
