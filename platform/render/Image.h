#pragma once
// A captured frame: RGBA8 pixels, rows from the top.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  // The pixel at x from the left, y from the top.
  const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  // Reverses the order of the rows (GL reads them from the bottom).
  void flipRows();
  // Writes a PNG file; false (logged) when it cannot.
  bool writePng(const std::string& path) const;
};

}  // namespace qv
