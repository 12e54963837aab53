#pragma once

#include <string>
#include <string_view>

#include "services/BaseManager.h"

namespace Brenvik::Toolvane {

// The social SDK service. This build has no social SDK: sharing hands the text and link to the
// system's mail handler, through the URL handler (logged only in headless runs).
class SocialManager final : public BaseManager {
  ENGINE_COMPONENT(SocialManager)

  void Awake() override;

  // False when the system refused to open the share.
  bool Share(std::string_view subject, std::string_view text, std::string_view link = "");
  // "mailto:?subject=…&body=…" with both parts percent-encoded.
  static std::string ShareUrl(std::string_view subject, std::string_view text, std::string_view link);
};

}  // namespace Brenvik::Toolvane
