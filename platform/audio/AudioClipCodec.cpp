#include "platform/audio/AudioClip.h"
#include "platform/audio/ProjectClips.h"

namespace qv {

void Codec<std::shared_ptr<AudioClip>>::read(const Json& v, std::shared_ptr<AudioClip>& out, ReadContext& ctx) {
  if (v.is_null()) {
    out = nullptr;
    return;
  }
  if (!v.is_object() || v.size() != 1 || !v.contains("asset") || !v["asset"].is_string()) {
    ctx.error("expected an audio clip {\"asset\": \"audio/name.wav\"} or null, found " + codec::describeValue(v));
    return;
  }
  std::string error;
  out = ProjectClips::load(v["asset"].get<std::string>(), error);
  if (!out) ctx.error(error);
}

// A clip made in code has no file; the dump names it so a reader still sees what was set.
Json Codec<std::shared_ptr<AudioClip>>::write(const std::shared_ptr<AudioClip>& v, WriteContext&) {
  if (!v) return nullptr;
  if (v->path().empty()) return Json{{"generated", v->name()}};
  return Json{{"asset", v->path()}};
}

}  // namespace qv
