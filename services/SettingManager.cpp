/*
 * Runs the settings panel: it shows the buttons whose features are configured, turns taps into
 * calls on the other services and tints the switches to match the stored state. Awake registers
 * the panel with QXMANAGER and sets button visibility; Start then builds the language list, wires
 * the buttons and initialises the debug window, since it relies on that visibility. Each switch
 * tap changes the stored value through the data manager and then re-reads it in UpdateIHM, so no
 * copy is kept here. Missing references and services are skipped.
 */
#include "services/SettingManager.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/ABTestingManager.h"
#include "services/AdsManager.h"
#include "services/I18nManager.h"
#include "services/LangSelector.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "services/SettingsDebugWindow.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"

namespace Brenvik::Toolvane {
namespace {

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->GetGameObject().SetActive(shown);
}

// A missing button counts as hidden, so it cannot keep panelBts open on its own.
bool IsShown(const engine::Ref<engine::Button>& button) {
  return button && button->GetGameObject().ActiveSelf();
}

}  // namespace

void SettingManager::VisitFields(engine::FieldVisitor& fields) {
  fields("content", content)("bClose", bClose)("bCloseBlackBG", bCloseBlackBG)("bDataPrivacy", bDataPrivacy)(
      "bSoundEffect", bSoundEffect)("bSoundMusic", bSoundMusic)("bVibration", bVibration)(
      "panelBts", panelBts)("bLang", bLang)("langsContent", langsContent)("langSelectors", langSelectors)(
      "tVersion", tVersion)("bVersion", bVersion)("debugWindow", debugWindow)("canvasScaler", canvasScaler);
}

void SettingManager::Awake() {
  UpdateCanvasScaler();
  if (QXMANAGER) QXMANAGER->settingManager = this;
  if (QXMANAGER) {
    const QXConfig& config = QXMANAGER->qxConfig;
    SetShown(bSoundEffect, config.SoundEffect);
    SetShown(bSoundMusic, config.SoundMusic);
    SetShown(bVibration, config.Vibration);
  }
  // The language button starts hidden; BuildLanguageList shows it again once it has found at least
  // two languages.
  SetShown(bLang, false);
  if (tVersion) tVersion->text = VersionText();
  if (bVersion) bVersion->onClick.AddListener(*this, [this] { OnVersionTap(); });
}

std::string SettingManager::VersionText() const {
  std::string text = "v" + engine::DeviceInfoConfig{}.appVersion + "  sdk" + std::string(QXConfig::VERSION);
  const std::string sample =
      QXMANAGER && QXMANAGER->abTestingManager ? QXMANAGER->abTestingManager->GetPlayerSample() : "";
  if (!sample.empty()) text += " (" + sample + ")";
  return text;
}

void SettingManager::OnVersionTap() {
  const double now = GetWorld().GetTime().UnscaledTime();
  // Taps at 10.0 and 10.2 are 0.2 apart and open the window; 10.0 and 10.5 do not. Unscaled time
  // keeps the gap the same when the debug window's timescale tool has changed the game's speed.
  if (now - _versionLastClick < DOUBLE_TAP && debugWindow) debugWindow->GetGameObject().SetActive(true);
  _versionLastClick = now;
}

void SettingManager::UpdateCanvasScaler() {
  if (!canvasScaler) canvasScaler = GetComponent<engine::CanvasScaler>();
  if (!canvasScaler) return;
  const glm::ivec2 screen = GetWorld().ScreenSize();
  // 1920x1080 gives 0.69 and 1080x1920 gives 0; a square screen counts as portrait.
  canvasScaler->matchWidthOrHeight = screen.x > screen.y ? LANDSCAPE_MATCH : 0.0f;
}

void SettingManager::Start() {
  // Must run before the panelBts test, because it may show bLang, and a panel with only that
  // button has to stay open.
  BuildLanguageList();
  if (panelBts) {
    const bool any = IsShown(bSoundEffect) || IsShown(bSoundMusic) || IsShown(bVibration) || IsShown(bLang);
    panelBts->SetActive(any);
  }
  WireButtons();
  UpdateIHM();
  if (debugWindow) debugWindow->Init();
}

void SettingManager::WireButtons() {
  auto hide = [this] {
    if (content) content->SetActive(false);
  };
  if (bClose) bClose->onClick.AddListener(*this, hide);
  if (bCloseBlackBG) bCloseBlackBG->onClick.AddListener(*this, hide);
  if (bDataPrivacy)
    bDataPrivacy->onClick.AddListener(*this, [this] {
      if (QXMANAGER && QXMANAGER->adsManager) QXMANAGER->adsManager->DisplayGDPR();
    });
  if (bSoundEffect)
    bSoundEffect->onClick.AddListener(*this, [this] {
      if (QXMANAGER && QXMANAGER->dataManager) QXMANAGER->dataManager->ToggleSoundEffect();
      UpdateIHM();
    });
  if (bSoundMusic)
    bSoundMusic->onClick.AddListener(*this, [this] {
      if (QXMANAGER && QXMANAGER->dataManager) QXMANAGER->dataManager->ToggleSoundMusic();
      // The switch is flipped first, so the music check runs after the new value is stored.
      if (QXMANAGER && QXMANAGER->soundManager) QXMANAGER->soundManager->CheckStartStopMusic();
      UpdateIHM();
    });
  if (bVibration)
    bVibration->onClick.AddListener(*this, [this] {
      if (QXMANAGER && QXMANAGER->dataManager) QXMANAGER->dataManager->ToggleVibration();
      if (QXMANAGER && QXMANAGER->vibrationManager) QXMANAGER->vibrationManager->LightImpact(0.03f, "");
      UpdateIHM();
    });
}

void SettingManager::SetLangFlag() {
  if (!bLang || !QXMANAGER || !QXMANAGER->i18nManager) return;
  if (auto* image = bLang->GetComponent<engine::UiImage>())
    image->sprite = QXMANAGER->i18nManager->GetCurrentSprite();
}

void SettingManager::BuildLanguageList() {
  I18nManager* i18n = QXMANAGER ? QXMANAGER->i18nManager.Get() : nullptr;
  const std::vector<std::string> languages = i18n ? i18n->Languages() : std::vector<std::string>{};
  // With zero or one language there is nothing to choose, so bLang stays hidden and gets no
  // listener.
  if (languages.size() < 2) return;
  SetShown(bLang, true);
  SetLangFlag();
  // A raw pointer to the entry itself, so it stays usable while langSelectors grows and moves its
  // Refs.
  LangSelector* entryTemplate = langSelectors.empty() ? nullptr : langSelectors.front().Get();
  if (!entryTemplate) {
    engine::LogWarning("[Toolvane] the settings panel has no language entry to copy: no language list");
    return;
  }
  auto onChoose = [this] {
    SetLangFlag();
    if (langsContent) langsContent->SetActive(false);
  };
  for (const std::string& code : languages) {
    // The default language takes the existing entry and each other one gets a copy: three
    // languages including the default add two copies to langSelectors.
    LangSelector* entry = entryTemplate;
    if (code != I18nManager::DEFAULT_LANGUAGE) {
      engine::Transform* parent = langsContent ? &langsContent->GetTransform() : nullptr;
      engine::GameObject* copy = GetWorld().Instantiate(entryTemplate->GetGameObject(), parent);
      entry = copy ? copy->GetComponent<LangSelector>() : nullptr;
      if (entry) langSelectors.emplace_back(entry);
    }
    if (entry) entry->Init(code, onChoose);
  }
  if (bLang)
    bLang->onClick.AddListener(*this, [this] {
      if (langsContent) langsContent->SetActive(true);
    });
}

void SettingManager::Show() {
  // The screen may have been turned since the last opening, so the match weight is worked out
  // again.
  UpdateCanvasScaler();
  if (content) content->SetActive(true);
  if (langsContent) langsContent->SetActive(false);
}

void SettingManager::Tint(const engine::Ref<engine::Button>& button, bool on) {
  if (!button) return;
  if (auto* image = button->GetComponent<engine::UiImage>()) image->color = on ? COLOR_ON : COLOR_OFF;
}

void SettingManager::UpdateIHM() {
  if (!QXMANAGER || !QXMANAGER->dataManager) return;
  const QXConfig& config = QXMANAGER->qxConfig;
  const QXDataManager& data = *QXMANAGER->dataManager;
  // Switches whose feature is off were hidden in Awake, so their tint is left alone.
  if (config.SoundEffect) Tint(bSoundEffect, data.GetSoundEffect());
  if (config.SoundMusic) Tint(bSoundMusic, data.GetSoundMusic());
  if (config.Vibration) Tint(bVibration, data.GetVibration());
}

}  // namespace Brenvik::Toolvane
