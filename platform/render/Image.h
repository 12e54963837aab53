#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// RGBA8 pixels in memory, rows top-down (row 0 is the top of the picture), no padding between rows.
class Image {
 public:
  Image() = default;
  Image(int width, int height);  // transparent black
  Image(int width, int height, std::vector<std::uint8_t> rgba);

  // Loads PNG, JPEG, TGA, BMP… through stb_image, converted to RGBA8. Logs and returns nothing on failure.
  static std::optional<Image> Load(const std::string& path);
  // Writes a PNG; false (with a log line) when the file cannot be written.
  bool SavePng(const std::string& path) const;

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width == 0 || _height == 0; }
  // x from the left, y from the top.
  glm::u8vec4 At(int x, int y) const;
  void Set(int x, int y, glm::u8vec4 colour);
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
  std::vector<std::uint8_t>& Pixels() { return _pixels; }
  // Reverses the row order, for pixels read back from GL (which come bottom-up).
  void FlipRows();

 private:
  int _width = 0;
  int _height = 0;
  std::vector<std::uint8_t> _pixels;
};

}  // namespace engine
