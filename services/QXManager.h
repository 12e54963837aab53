#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "services/BaseManager.h"
#include "services/QXConfig.h"

namespace Brenvik::Toolvane {

class ABTestingManager;
class AdsManager;
class AnalyticsEventSink;
class AnalyticsManager;
class GdprManager;
class I18nManager;
class MmpManager;
class NoInternetManager;
class PushNotificationManager;
class QXDataManager;
class RequestManager;
class SettingManager;
class SocialManager;
class SoundManager;
class VibrationManager;

// The root of the service layer: created from the template "QXManager" before the first scene, kept
// across scenes, holding the configuration and one slot per service. Each service fills its own slot in
// its creation step; a slot whose service is not on the root stays empty, so callers check it.
class QXManager final : public BaseManager {
  ENGINE_COMPONENT(QXManager)

  static constexpr std::string_view VERSION = "0.1.0";
  static constexpr int GAME_LAUNCH_MILESTONE = 20;

  // The single root, or nullptr.
  static QXManager* instance() { return _instance.Get(); }
  // True in Debug builds and builds configured with CLADEWORKS_TEST_BUILD.
  static bool IsTestBuild();

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;

  void OnGameStarted(int level);
  void OnGameFinished(bool levelComplete, float score);
  bool HasGameStarted() const { return _hasGameStarted; }
  int currentLevel() const { return _currentLevel; }
  int GetPlayerLaunchCount() const;
  bool IsFirstTimeAppLaunched() const { return GetPlayerLaunchCount() == 1; }

  // Where the services keep their own records (attribution and analytics events); empty for none.
  const std::filesystem::path& DataDirectory() const { return _dataDirectory; }
  void SetDataDirectory(std::filesystem::path directory);

  // The content resource the configuration is read from.
  std::string configResource{QXConfig::RESOURCE};
  QXConfig qxConfig;

  engine::Ref<ABTestingManager> abTestingManager;
  engine::Ref<AdsManager> adsManager;
  engine::Ref<AnalyticsManager> analyticsManager;
  engine::Ref<AnalyticsEventSink> analyticsSdk;
  engine::Ref<SocialManager> socialManager;
  engine::Ref<GdprManager> gdprManager;
  engine::Ref<I18nManager> i18nManager;
  engine::Ref<MmpManager> mmpManager;
  engine::Ref<NoInternetManager> noInternetManager;
  engine::Ref<PushNotificationManager> pushNotificationManager;
  engine::Ref<RequestManager> requestManager;
  engine::Ref<SettingManager> settingManager;
  engine::Ref<SoundManager> soundManager;
  engine::Ref<VibrationManager> vibrationManager;
  engine::Ref<QXDataManager> dataManager;

 private:
  void LoadConfig();
  void TakeEnvironment();

  static inline engine::Ref<QXManager> _instance;

  std::filesystem::path _dataDirectory;
  bool _hasGameStarted = false;
  int _currentLevel = 0;
};

}  // namespace Brenvik::Toolvane
