#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpClient.h"
#include "services/BaseManager.h"

namespace Brenvik::Toolvane {

class RequestSystem;

// The publisher API's request layer: JSON POSTs to the configured base URL, through the world's
// RequestSystem, so nothing here waits on the network. Request log lines appear only under the
// configuration's requests log flag.
class RequestManager final : public BaseManager {
  ENGINE_COMPONENT(RequestManager)

  static constexpr int VERSION = 6;
  // URL_DEV replaces URL_PROD only in development builds of the publisher API.
  static constexpr bool DEV_MODE = false;
  static constexpr std::string_view CONTENT_TYPE = "application/json";
  // The class of the request object, as error lines name it.
  static constexpr std::string_view REQUEST_CLASS = "HttpClient";

  // Called with the response text, or with nothing after a network or HTTP error.
  using ResponseAction = std::function<void(const std::optional<std::string>&)>;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Base URL + VERSION + "/" + path.
  std::string GetUrlEmpty(std::string_view path) const;
  // Posts `data` as UTF-8 JSON. Only a request with an action is followed to its end.
  void SendPost(std::string_view uri, std::string data, ResponseAction action = {});
  // Requests with an action that have not been handled yet.
  std::size_t KeptCount() const { return _requests.size(); }

  // From the configuration asset (keys "URL_PROD", "URL_DEV"); the base URLs end in "/v".
  std::string URL_PROD;
  std::string URL_DEV;

 private:
  struct KeptRequest {
    std::string url;
    ResponseAction action;
    std::shared_ptr<std::optional<engine::HttpResponse>> result;
  };

  // The world's request system, added on first need.
  RequestSystem& System();
  void LoadSettings();
  void TakeAdvertisingId();
  void Finish(KeptRequest& request);
  static void RequestLog(std::string_view line);

  RequestSystem* _system = nullptr;  // systems outlive every component of their world
  std::vector<KeptRequest> _requests;
};

}  // namespace Brenvik::Toolvane
