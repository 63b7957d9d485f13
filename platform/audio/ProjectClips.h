#pragma once
// Clips named by their path inside the open project ("audio/hit.wav"), decoded once per file and
// shared by every field that names them. Safe to call from a loading thread.
#include <memory>
#include <string>

namespace qv {

class AudioClip;

class ProjectClips {
 public:
  // Sound files live in the project's audio/ folder and end in .wav or .ogg.
  static constexpr const char* kFolder = "audio/";

  // Null with `error` set when no project is open, the path is unsafe or outside audio/, or the
  // file cannot be decoded. Failures are not remembered, so a fixed file is read on the next try.
  static std::shared_ptr<AudioClip> load(const std::string& path, std::string& error);
  // Forgets every decoded clip (clips still referenced stay alive). The audio output registers
  // this with the runtime statics, on the main thread.
  static void clear();
};

}  // namespace qv
