#pragma once

#include <string>

namespace engine {

// While one of these lives, the ALSA library's own error printing (a dozen "ALSA lib conf.c:..." lines on
// stderr when OpenAL probes a machine without a sound card) is caught instead: the messages are counted
// and the first is kept, so the caller can say in one log line of ours what happened.
//
// ALSA is reached through the copy OpenAL already loads; where there is no ALSA, nothing is caught and
// nothing breaks. ALSA's handler takes no user data, so the one active capture is a single instance:
// create them on the main thread only, never two at once.
class AlsaMessageCapture {
 public:
  AlsaMessageCapture();
  ~AlsaMessageCapture();
  AlsaMessageCapture(const AlsaMessageCapture&) = delete;
  AlsaMessageCapture& operator=(const AlsaMessageCapture&) = delete;

  int Count() const { return _count; }
  const std::string& First() const { return _first; }

  // Called by the ALSA handler.
  void Add(std::string message);

 private:
  void* _library = nullptr;  // dlopen handle of libasound, or null
  int _count = 0;
  std::string _first;
};

}  // namespace engine
