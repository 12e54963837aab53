/*
 * Sends the service layer's JSON POSTs and hands their results back on the component's own update.
 * SendPost gives the transfer to the client of the world's RequestSystem and, if there is an
 * action, keeps a record whose result slot the client fills later. Update looks for a filled slot
 * and Finish calls the action. Awake reads the base URLs and makes sure the system exists; Start
 * stores the advertising identifier once the root's data service can be in its slot.
 */
#include "services/RequestManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/DeviceInfo.h"
#include "services/AResourcesManager.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "services/RequestSettings.h"
#include "services/RequestSystem.h"
#include "services/ServicesEnvironment.h"

namespace Brenvik::Toolvane {

void RequestManager::Awake() {
  if (QXMANAGER) QXMANAGER->requestManager = this;
  LoadSettings();
  System();
}

RequestSystem& RequestManager::System() {
  // Looks for an existing system before adding one, so a later manager in the same world shares
  // the client and its pending transfers.
  if (!_system) _system = GetWorld().GetSystem<RequestSystem>();
  if (!_system) _system = &GetWorld().AddSystem(std::make_unique<RequestSystem>());
  return *_system;
}

void RequestManager::LoadSettings() {
  const std::string resource = QXMANAGER ? QXMANAGER->configResource : std::string(QXConfig::RESOURCE);
  const auto settings = AResourcesManager::LoadJson<RequestSettings>(resource);
  URL_PROD = settings.URL_PROD;
  URL_DEV = settings.URL_DEV;
  if ((DEV_MODE ? URL_DEV : URL_PROD).empty())
    QXConfig::LogWarning(" no API base URL in '" + resource + "': requests will fail");
}

void RequestManager::Start() {
  TakeAdvertisingId();
}

void RequestManager::TakeAdvertisingId() {
  // The platform answers at once here; an empty answer (no advertising identifier on this device)
  // must not wipe one stored earlier.
  const QXManager* root = QXMANAGER.Get();
  if (!root || !root->dataManager || root->DataDirectory().empty()) return;
  // DeviceFor may build its result inside this optional, so it has to stay alive as long as the
  // reference below is used.
  std::optional<engine::DeviceInfo> own;
  const engine::DeviceInfo& device = ServicesEnvironment::DeviceFor(GetWorld(), root->DataDirectory(), own);
  if (!device.AdvertisingIdentifier().empty())
    root->dataManager->SetAdvertisingId(device.AdvertisingIdentifier());
}

std::string RequestManager::GetUrlEmpty(std::string_view path) const {
  // A base URL ending in "/v" and the path "session" give an address ending in "/v6/session".
  return (DEV_MODE ? URL_DEV : URL_PROD) + std::to_string(VERSION) + "/" + std::string(path);
}

void RequestManager::SendPost(std::string_view uri, std::string data, ResponseAction action) {
  // Logged first because both branches below move data away.
  RequestLog("[POST] " + std::string(uri) + " = " + data);
  engine::HttpClient& client = System().Client();
  if (!action) {
    client.Post(uri, std::move(data), CONTENT_TYPE);
    return;
  }
  // The client calls back from a later poll; the kept request reads the result from this slot.
  auto result = std::make_shared<std::optional<engine::HttpResponse>>();
  // The callback captures the shared slot and not this component: the record may move as _requests
  // grows or shrinks, and the client may outlive the manager.
  client.Post(uri, std::move(data), CONTENT_TYPE, {}, engine::HttpClient::kDefaultTimeoutSeconds,
              [result](const engine::HttpResponse& response) { *result = response; });
  _requests.push_back({std::string(uri), std::move(action), std::move(result)});
}

void RequestManager::Update() {
  for (auto it = _requests.begin(); it != _requests.end(); ++it) {
    if (!*it->result) continue;
    // The record leaves the list before its action runs, because an action may call SendPost,
    // which appends to _requests and can invalidate the iterator. Requests still waiting are
    // skipped, so a later one that finishes first is handled first.
    KeptRequest request = std::move(*it);
    _requests.erase(it);
    Finish(request);
    return;  // one finished request per frame
  }
}

void RequestManager::Finish(KeptRequest& request) {
  const engine::HttpResponse& response = **request.result;
  if (!response.ok) {
    // Failure passes nullopt, which lets an action tell it from a successful reply with an empty
    // body.
    request.action(std::nullopt);
    RequestLog("[" + std::string(REQUEST_CLASS) + "][ERROR] " + request.url + " " + response.error);
    return;
  }
  request.action(response.text);
}

void RequestManager::RequestLog(std::string_view line) {
  const QXManager* root = QXManager::instance();
  // Tests one bit of activeLogs, which QXManager::Awake clears outside test builds, whatever the
  // asset says.
  if (!root || (root->qxConfig.activeLogs & QXConfig::LOG_REQUESTS) == 0) return;
  engine::LogInfo("[Toolvane - Request]" + std::string(line));
}

}  // namespace Brenvik::Toolvane
