#pragma once
// An RGBA8 picture kept on the CPU, rows from the top. The GL backend uploads
// it on first use and again whenever its version changes; texture coordinate
// (0, 0) is the picture's bottom left corner.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class Texture {
 public:
  // Pixels in rows from the top, 4 bytes each; a size mismatch is refused (logged) and leaves 1x1 white.
  Texture(int width, int height, std::vector<uint8_t> rgba);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Reads a PNG or JPEG file; null with a logged error when it cannot.
  static std::shared_ptr<Texture> loadFile(const std::string& file);
  // A texture named by its path inside the project ("resources/art/coin.png"), loaded once.
  // Absolute paths and ".." are refused; null (logged once per path) when missing or unreadable.
  static std::shared_ptr<Texture> fromProject(const std::string& path);
  // Makes `texture` what fromProject answers for `path`: pictures made at run time (a video's
  // frames) that images name like any other. Dropped with the other statics.
  static void provide(const std::string& path, std::shared_ptr<Texture> texture);
  // A white dot fading out towards its edge, for particles.
  static std::shared_ptr<Texture> softDot();

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  void setPixels(int width, int height, std::vector<uint8_t> rgba);
  const std::string& source() const { return source_; }

  uint64_t id() const { return id_; }  // unique per texture in this process
  uint64_t version() const { return version_; }
  bool smooth = true;  // linear filtering (else nearest)
  bool repeat = true;  // wrap coordinates outside 0..1 (else clamp)
  bool mipmaps = false;  // smaller copies for drawing well below full size (text)

 private:
  uint64_t id_;
  uint64_t version_ = 1;
  int width_ = 1, height_ = 1;
  std::vector<uint8_t> pixels_;
  std::string source_;
};

}  // namespace qv
