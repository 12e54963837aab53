#pragma once

// The web build's libepoxy: WebGL 2 is OpenGL ES 3.0, whose entry points emscripten links directly,
// so the renderer's sources keep their one GL include on both builds.

#include <GLES3/gl3.h>

#include <cstdio>

// The context's version as libepoxy reports it (30 for "OpenGL ES 3.0 (WebGL 2.0)").
inline int epoxy_gl_version() {
  const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0;
  int minor = 0;
  if (!text || std::sscanf(text, "OpenGL ES %d.%d", &major, &minor) != 2) return 0;
  return major * 10 + minor;
}

inline bool epoxy_is_desktop_gl() {
  return false;
}
