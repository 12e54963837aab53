#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace Brenvik::Toolvane {

class QXManager;

struct ServicesOptions {
  // Where the services keep their own records (attribution and analytics events, the device
  // identifier). Empty: the folder of the preferences file, or nowhere when the store is in memory.
  std::filesystem::path dataDirectory{};
  // The device's interface language as an ISO 639 code ("ca", "pt-br"); absent: the system's
  // preferred language.
  std::optional<std::string> systemLanguage{};
  // The services root template.
  std::string rootTemplate = "QXManager";
};

// Start-up of the service layer, before the first scene loads: binds the keyed store and the resource
// loader to `world` (its PreferencesSystem and resources), then, unless a root exists already,
// instantiates the root template and keeps it across scenes. Returns the root, or nullptr (with a log
// line) when the template is missing or broken.
QXManager* ServicesBootstrap(engine::World& world, const ServicesOptions& options = {});

}  // namespace Brenvik::Toolvane
