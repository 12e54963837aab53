#pragma once

// Include from exactly one source file of a test binary that renders with GL.
//
// Mesa's llvmpipe keeps a few allocations until process exit, and SDL unloads the GL driver at quit, so
// LeakSanitizer reports them from an unknown module that no suppression can name. Leak checking stays
// available by setting ASAN_OPTIONS=detect_leaks=1 (the non-GL suites are leak-free).
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
