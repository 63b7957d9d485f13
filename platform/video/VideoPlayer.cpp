/*
 * Feeds pictures from a replaceable decoder into a texture shown by a UiImage. Play opens a
 * decoder when the address differs from the last one, and onFrame then advances it and copies each
 * new picture. Pause and onDisable keep the decoder for a resume, while Stop drops it and forgets
 * the address.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Statics.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiImage.h"

namespace qv {

namespace {
// The slot is created at first use and its reset is registered once at the same moment.
VideoPlayer::DecoderFactory& factory() {
  static VideoPlayer::DecoderFactory f;
  static const bool registered = [] {
    Statics::onReset("VideoPlayer.decoders", [] { f = nullptr; });
    return true;
  }();
  (void)registered;
  return f;
}
}  // namespace

void VideoPlayer::setDecoderFactory(DecoderFactory f) { factory() = std::move(f); }

void VideoPlayer::describe(Schema<VideoPlayer>& s) {
  s.field("url", &VideoPlayer::url)
      .field("playOnEnable", &VideoPlayer::playOnEnable)
      .field("targetImage", &VideoPlayer::targetImage);
  s.report("isPlaying", &VideoPlayer::isPlaying).report("frameCount", &VideoPlayer::frameCount);
  s.op("Play", &VideoPlayer::Play).op("Stop", &VideoPlayer::Stop).op("Pause", &VideoPlayer::Pause);
}

// A new source starts from its first frame; the same one resumes.
void VideoPlayer::Play() {
  if (url != openedUrl_) {
    frames_ = 0;
    // Remembered even if opening fails, so Play does not retry the same address until Stop clears
    // it.
    openedUrl_ = url;
    decoder_.reset();
    if (factory() && !url.empty()) {
      decoder_ = factory()();
      std::string why;
      if (decoder_ && !decoder_->open(url, why)) {
        Log::warning("Video " + url + " cannot be played: " + why);
        decoder_.reset();
      }
    }
  }
  playing_ = !url.empty();
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  frames_ = 0;
  openedUrl_.clear();
  decoder_.reset();
}

void VideoPlayer::onEnable() {
  if (playOnEnable) Play();
}

void VideoPlayer::onDisable() { playing_ = false; }

void VideoPlayer::onFrame() {
  if (!playing_) return;
  // Counts runtime frames spent playing, not decoded pictures.
  ++frames_;
  if (decoder_ && decoder_->advance(time().unscaledDelta)) {
    ++pictureVersion_;
    showPicture();
  }
}

// One texture per player, named after it, refilled at every new picture.
void VideoPlayer::showPicture() {
  const int w = decoder_->width(), h = decoder_->height();
  const uint8_t* px = decoder_->rgba();
  if (!px || w <= 0 || h <= 0) return;
  std::vector<uint8_t> rgba(px, px + size_t(w) * h * 4);
  // The object's address keeps the names of living players apart.
  const std::string name = "video/" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".rgba";
  if (!texture_) {
    texture_ = std::make_shared<Texture>(w, h, std::move(rgba));
    texture_->repeat = false;
    Texture::provide(name, texture_);
  } else {
    texture_->setPixels(w, h, std::move(rgba));
  }
  // Assigned at every picture, so a target set or changed during play is picked up at the next
  // one.
  if (UiImage* image = targetImage.get()) image->sprite = name;
}

}  // namespace qv
