#include "platform/audio/AlsaMessageCapture.h"

namespace engine {

// A browser has no ALSA: there is nothing to catch.
AlsaMessageCapture::AlsaMessageCapture() = default;

AlsaMessageCapture::~AlsaMessageCapture() = default;

void AlsaMessageCapture::Add(std::string message) {
  if (_count++ == 0) _first = std::move(message);
}

}  // namespace engine
