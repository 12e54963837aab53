#pragma once

#include <string>
#include <string_view>

namespace engine {

// A random (version 4) UUID in its 36-character lower-case hyphenated form, from the system's
// non-deterministic random source.
std::string NewUuidV4();

// The same UUID (version 8, vendor-defined) for the same name, on every run: an identifier that can
// be found again where none can be stored.
std::string NameBasedUuid(std::string_view name);

// True for 36-character hyphenated UUID text (8-4-4-4-12 hexadecimal digits, either case).
bool IsUuidText(std::string_view text);

}  // namespace engine
