#include "platform/audio/AlsaMessageCapture.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetErrorHandler = int (*)(AlsaErrorHandler handler);

AlsaMessageCapture* gActiveCapture = nullptr;

void CaptureAlsaMessage(const char* /*file*/, int /*line*/, const char* function, int /*error*/,
                        const char* format, ...) {
  if (!gActiveCapture) return;
  char text[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  gActiveCapture->Add(std::string(function ? function : "?") + ": " + text);
}

SetErrorHandler FindSetter(void* library) {
  return library ? reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler")) : nullptr;
}

}  // namespace

AlsaMessageCapture::AlsaMessageCapture() {
  // RTLD_NOLOAD would miss the first probe, which happens inside alcOpenDevice: load it (OpenAL loads
  // the same shared copy) and hand it back in the destructor.
  _library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (const SetErrorHandler set = FindSetter(_library)) {
    gActiveCapture = this;
    set(&CaptureAlsaMessage);
  }
}

AlsaMessageCapture::~AlsaMessageCapture() {
  if (const SetErrorHandler set = FindSetter(_library)) set(nullptr);  // ALSA's default printing again
  if (gActiveCapture == this) gActiveCapture = nullptr;
  if (_library) dlclose(_library);
}

void AlsaMessageCapture::Add(std::string message) {
  if (_count++ == 0) _first = std::move(message);
}

}  // namespace engine
