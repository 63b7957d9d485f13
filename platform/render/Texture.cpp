/*
 * Holds pictures as RGBA bytes and shares those of the project through a cache keyed by path.
 * fromProject() answers from the cache, else checks the path, loads the file below the project
 * root and remembers success or failure; provide() puts a ready texture into the same cache.
 * Pixels enter through setPixels(), which keeps size and byte count in step and raises the
 * version.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>

#include <atomic>
#include <cmath>
#include <map>
#include <set>

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Statics.h"

namespace qv {
namespace {
std::atomic<uint64_t> g_nextId{1};

// Multiplies as size_t, since the product of two large ints could overflow. A 2x2 picture needs 16
// bytes.
bool validSize(int w, int h, size_t bytes) { return w > 0 && h > 0 && size_t(w) * size_t(h) * 4 == bytes; }

// Paths inside the project only, as the scene files use them.
bool safeProjectPath(const std::string& p) {
  // The colon test refuses drive letters such as "C:", and with them other names holding a colon.
  if (p.empty() || p[0] == '/' || p[0] == '\\' || p.find(':') != std::string::npos) return false;
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find_first_of("/\\", start);
    if (end == std::string::npos) end = p.size();
    // Compares whole segments between slashes of either kind: "a/../b" is refused, "a..b" passes.
    if (p.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

struct ProjectTextures {
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> loaded;
  std::set<std::string, std::less<>> failed;
};

ProjectTextures& projectTextures() {
  static ProjectTextures* t = [] {
    auto* p = new ProjectTextures();
    // A reset empties the cache in place, so the static pointer stays valid and the hook is
    // registered once.
    Statics::onReset("render.projectTextures", [p] { *p = {}; });
    return p;
  }();
  return *t;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba) : id_(g_nextId++) { setPixels(width, height, std::move(rgba)); }

void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (!validSize(width, height, rgba.size())) {
    Log::error("A texture of " + std::to_string(width) + "x" + std::to_string(height) + " needs " +
               std::to_string(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4) + " bytes, got " +
               std::to_string(rgba.size()));
    // Falls back to one opaque white pixel, so the size and pixels_ agree even after bad input.
    width = height = 1;
    rgba.assign(4, 255);
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  ++version_;
}

std::shared_ptr<Texture> Texture::loadFile(const std::string& file) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for four channels whatever the file holds, which is why the copy below counts
  // 4 bytes per pixel.
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) {
    Log::error("Cannot read the picture " + file + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error"));
    return nullptr;
  }
  std::vector<uint8_t> pixels(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  auto t = std::make_shared<Texture>(w, h, std::move(pixels));
  t->source_ = file;
  return t;
}

void Texture::provide(const std::string& path, std::shared_ptr<Texture> texture) {
  auto& cache = projectTextures();
  // A path that failed earlier would otherwise stay marked as failed beside its new texture.
  // `texture` must not be null, and its source is written before the pointer is moved away.
  cache.failed.erase(path);
  texture->source_ = path;
  cache.loaded[path] = std::move(texture);
}

std::shared_ptr<Texture> Texture::fromProject(const std::string& path) {
  auto& cache = projectTextures();
  if (auto it = cache.loaded.find(path); it != cache.loaded.end()) return it->second;
  // A failed path is not read again until the statics are reset or provide() fills it, so the
  // error is logged once.
  if (cache.failed.count(path)) return nullptr;
  std::shared_ptr<Texture> t;
  if (!safeProjectPath(path)) {
    Log::error("The picture path " + path + " must stay inside the project (no absolute path, no \"..\")");
  } else {
    std::string root = Runtime::current() ? Runtime::current()->project().root : std::string();
    t = loadFile(root.empty() ? path : root + "/" + path);
  }
  if (!t) {
    cache.failed.insert(path);
    return nullptr;
  }
  // Replaces the full file name from loadFile() with the path the project uses.
  t->source_ = path;
  cache.loaded.emplace(path, t);
  return t;
}

std::shared_ptr<Texture> Texture::softDot() {
  static std::shared_ptr<Texture> dot = [] {
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        // Alpha is the squared distance left to the edge: the four middle pixels get 233, the
        // corners 0.
        float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        px[size_t(y * n + x) * 4 + 3] = uint8_t(std::lround(a * a * 255));
      }
    auto t = std::make_shared<Texture>(n, n, std::move(px));
    t->repeat = false;
    return t;
  }();
  return dot;
}

}  // namespace qv
