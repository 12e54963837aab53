/*
 * Runs the root of the service layer from wake-up through the start and end of each game. Awake
 * settles which root is the live one, loads the configuration and adds the values held by
 * ServicesEnvironment; Start then counts the launch through the data service. One flag pairs game
 * starts with finishes, which go on to the analytics and data services. A service slot may be
 * empty, so it is checked before a call goes through it.
 */
#include "services/QXManager.h"

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/AResourcesManager.h"
#include "services/AnalyticsEventSink.h"
#include "services/AnalyticsManager.h"
#include "services/MmpManager.h"
#include "services/QXDataManager.h"
#include "services/ServicesEnvironment.h"

namespace Brenvik::Toolvane {

bool QXManager::IsTestBuild() {
#ifdef CLADEWORKS_IS_TEST_BUILD
  return true;
#else
  return false;
#endif
}

void QXManager::VisitFields(engine::FieldVisitor& fields) {
  fields("configResource", configResource);
}

void QXManager::Awake() {
  if (_instance && _instance.Get() != this) {
    // Deactivating before the queued destruction keeps this copy's services from waking up and taking
    // over the live root's slots.
    GetGameObject().SetActive(false);
    GetWorld().Destroy(GetGameObject());
    return;
  }
  _instance = this;
  QXMANAGER = this;
  GetWorld().DontDestroyOnLoad(GetGameObject());
  // The order matters: LoadConfig replaces the whole qxConfig, so a device key set before it would
  // be lost, and log switches cleared before it could come back from the asset.
  LoadConfig();
  TakeEnvironment();
  if (!IsTestBuild()) {
    qxConfig.activeLogs = 0;
    qxConfig.ABDebugLog = false;
  }
  engine::LogInfo("[Toolvane] QXManager : Initialize !");
}

void QXManager::LoadConfig() {
  if (!AResourcesManager::Load<engine::TextAsset>(configResource)) {
    QXConfig::LogWarning(" '" + configResource + "' not found: the services run on default settings");
    return;
  }
  qxConfig = AResourcesManager::LoadJson<QXConfig>(configResource);
}

void QXManager::TakeEnvironment() {
  const auto* environment = GetWorld().GetSystem<ServicesEnvironment>();
  if (!environment) return;
  qxConfig.SetDeviceKey(environment->DeviceKey());
  _dataDirectory = environment->DataDirectory();
}

void QXManager::Start() {
  QXDataManager* data = dataManager.Get();
  if (!data) {
    engine::LogWarning("[Toolvane] no data service on the root: launches are not counted");
    return;
  }
  // Counting comes before the comparison: a stored 19 becomes 20, so this launch subscribes and
  // the event is named "20_game_launch".
  data->IncrementPlayerLaunchCount();
  if (data->GetPlayerLaunchCount() != GAME_LAUNCH_MILESTONE || !mmpManager) return;
  // Only this launch listens: the attribution SDKs report readiness some time after start-up.
  mmpManager->OnMmpsInit.Subscribe(*this, [this] {
    if (mmpManager) mmpManager->SendEvent(std::to_string(GAME_LAUNCH_MILESTONE) + "_game_launch");
  });
}

void QXManager::OnGameStarted(int level) {
  // A start during a running game is dropped whole: after starts for levels 3 and 4 with no finish
  // between them, the level stays 3.
  if (_hasGameStarted) return;
  _hasGameStarted = true;
  if (analyticsManager) analyticsManager->OnGameStarted(level);
  if (dataManager) dataManager->IncrementPlayerGameCount();
  _currentLevel = level;
}

void QXManager::OnGameFinished(bool levelComplete, float score) {
  if (!_hasGameStarted) return;
  _hasGameStarted = false;
  if (analyticsManager) analyticsManager->OnGameFinished(levelComplete, score);
  if (dataManager) dataManager->IncrementLevelPlayed(_currentLevel, levelComplete);
}

int QXManager::GetPlayerLaunchCount() const {
  // Without a data service the count is 0, so IsFirstTimeAppLaunched answers false.
  return dataManager ? dataManager->GetPlayerLaunchCount() : 0;
}

void QXManager::SetDataDirectory(std::filesystem::path directory) {
  _dataDirectory = std::move(directory);
  if (analyticsSdk) analyticsSdk->SetDataDirectory(_dataDirectory);
  if (mmpManager) mmpManager->SetDataDirectory(_dataDirectory);
}

}  // namespace Brenvik::Toolvane
