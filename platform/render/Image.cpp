/*
 * Turns a captured picture upside down in place and saves it as a PNG, logging any failure.
 */
#include "platform/render/Image.h"

#include <stb_image_write.h>

#include <algorithm>

#include "platform/log/Log.h"

namespace qv {

// Each row in the top half trades places with its mirror. With a height of 5, rows 0 and 1 swap
// with 4 and 3, and row 2 stays.
void Image::flipRows() {
  const size_t row = size_t(width) * 4;
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(pixels.begin() + ptrdiff_t(size_t(y) * row), pixels.begin() + ptrdiff_t(size_t(y + 1) * row),
                     pixels.begin() + ptrdiff_t(size_t(height - 1 - y) * row));
}

bool Image::writePng(const std::string& path) const {
  // The size check also keeps the writer from reading past the end of `pixels`.
  if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height) * 4) {
    Log::error("Cannot write " + path + ": the capture is empty");
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
    Log::error("Cannot write the capture to " + path);
    return false;
  }
  return true;
}

}  // namespace qv
