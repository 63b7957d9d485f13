/*
 * Loads project audio files through a process-wide cache. A path is checked for form and folder,
 * resolved against the open project, checked again as a resolved file, and only then looked up or
 * decoded. One mutex covers lookup, decoding and clearing, so a clear waits for a decode in
 * progress.
 */
#include "platform/audio/ProjectClips.h"

#include <map>
#include <mutex>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/ProjectFolder.h"
#include "platform/scenes/ProjectPaths.h"
#include "platform/scenes/SceneApi.h"

namespace qv {
namespace {

struct Cache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<AudioClip>> byFile;  // keyed by the resolved file
};

Cache& cache() {
  static Cache c;
  return c;
}

bool endsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::optional<std::string> placementError(const std::string& path) {
  if (auto why = unsafePathReason(path)) return "the path " + path + " is refused: " + *why;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. The endings are case-sensitive: "audio/hit.WAV" is refused.
  if (path.rfind(ProjectClips::kFolder, 0) != 0 || !(endsWith(path, ".wav") || endsWith(path, ".ogg")))
    return "the path " + path + " must name a .wav or .ogg file in " + ProjectClips::kFolder;
  return std::nullopt;
}

}  // namespace

std::shared_ptr<AudioClip> ProjectClips::load(const std::string& path, std::string& error) {
  if (auto why = placementError(path)) {
    error = *why;
    return nullptr;
  }
  Runtime* rt = Runtime::current();
  SceneManager* scenes = rt ? rt->findSystem<SceneManager>() : nullptr;
  if (!scenes || !scenes->hasProject()) {
    error = "no project is open to read " + path + " from";
    return nullptr;
  }
  const std::string file = *scenes->files().resolve(path);
  if (auto why = leavesFolder(scenes->files().folder(), file)) {
    error = "the audio clip " + path + " is refused: " + *why;
    return nullptr;
  }
  Cache& c = cache();
  // Held while decoding, so two readers of one file decode it once.
  std::lock_guard lock(c.mutex);
  // A cached clip comes back as it is, with the path given to it by the load that decoded it.
  if (auto it = c.byFile.find(file); it != c.byFile.end()) return it->second;
  std::string why;
  auto clip = AudioClip::loadFile(file, why);
  if (!clip) {
    error = "the audio clip " + path + " cannot be read: " + why;
    return nullptr;
  }
  // Set before the clip enters the cache, so no other caller can receive it without its path.
  clip->setPath(path);
  return c.byFile[file] = clip;
}

void ProjectClips::clear() {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  c.byFile.clear();
}

}  // namespace qv
