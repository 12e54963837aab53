/*
 * Writes UUID text from sixteen bytes and checks whether a text has that form. The two makers
 * differ in where the bytes come from, random or hashed from a name, and share one formatter that
 * stamps the version and variant over them. Formatter and checker use the same hyphen positions.
 */
#include "platform/net/Uuid.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <random>

namespace engine {
namespace {

// Indices into the finished 36-character text, with the earlier hyphens counted.
constexpr std::array<std::size_t, 4> kHyphens{8, 13, 18, 23};

bool IsHyphenPosition(std::size_t index) {
  for (std::size_t hyphen : kHyphens) {
    if (index == hyphen) return true;
  }
  return false;
}

std::array<std::uint8_t, 16> RandomBytes() {
  std::array<std::uint8_t, 16> bytes{};
  try {
    std::random_device source;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
      const std::uint32_t word = source();
      // Each 32-bit word fills four bytes, lowest first; the array size is a multiple of four, so
      // i + k stays in range.
      for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
  } catch (...) {
    // No system entropy source: a clock-seeded generator still makes collisions very unlikely.
    std::mt19937_64 generator(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(generator());
  }
  return bytes;
}

// Two FNV-1a passes with different offsets: not cryptographic, but stable across runs and builds, which
// is all a name-based identifier needs.
std::array<std::uint8_t, 16> HashBytes(std::string_view name) {
  std::array<std::uint8_t, 16> bytes{};
  std::uint64_t halves[2] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull};
  // Each pass reads the whole name. The cast to unsigned char keeps the hash the same whether
  // plain char is signed or not.
  for (std::uint64_t& hash : halves)
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  for (std::size_t i = 0; i < 16; ++i) bytes[i] = static_cast<std::uint8_t>(halves[i / 8] >> (8 * (i % 8)));
  return bytes;
}

std::string FormatUuid(std::array<std::uint8_t, 16> bytes, int version) {
  // The version replaces the high half of byte 6: 0xAB with version 4 becomes 0x4B.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | (version << 4));
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The text's length is the index of the next character, and hyphens fall only between whole
    // bytes: after four bytes it is 8, so a hyphen comes first.
    if (IsHyphenPosition(text.size())) text += '-';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

}  // namespace

std::string NewUuidV4() {
  return FormatUuid(RandomBytes(), 4);
}

std::string NameBasedUuid(std::string_view name) {
  return FormatUuid(HashBytes(name), 8);
}

bool IsUuidText(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool ok =
        IsHyphenPosition(i) ? text[i] == '-' : std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
    if (!ok) return false;
  }
  return true;
}

}  // namespace engine
