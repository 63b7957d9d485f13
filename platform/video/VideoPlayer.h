#pragma once
// Plays a video from an address. The player keeps the source, whether it is
// playing and how many frames it has shown, in every run; where a decoder is
// attached (a window) it also turns the stream into a texture that the
// renderer draws. Headless it counts one frame per runtime frame while
// playing, so tests and dumps see the same thing every run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Texture;
class UiImage;

// A decoder behind the player (FFmpeg in a window). Frames are RGBA.
class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;
  virtual bool open(const std::string& url, std::string& why) = 0;
  // Advances by `seconds`; true when a new frame is in `rgba`.
  virtual bool advance(double seconds) = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual const uint8_t* rgba() const = 0;
};

class VideoPlayer : public Component {
 public:
  static void describe(Schema<VideoPlayer>& s);
  using DecoderFactory = std::function<std::unique_ptr<VideoDecoder>()>;
  // What makes decoders for new players (windowed runs install one); reset with the statics.
  static void setDecoderFactory(DecoderFactory factory);

  void onEnable() override;
  void onFrame() override;
  void onDisable() override;

  void Play();
  void Stop();
  void Pause();

  std::string url;
  bool playOnEnable = false;
  // Where the decoded pictures show: the image's sprite becomes this player's texture.
  Ref<UiImage> targetImage;

  bool isPlaying() const { return playing_; }
  int64_t frameCount() const { return frames_; }
  // The decoded picture, when a decoder runs: null otherwise.
  const VideoDecoder* decoder() const { return decoder_.get(); }
  // Bumped at each new decoded picture, for the renderer's upload.
  uint64_t pictureVersion() const { return pictureVersion_; }

 private:
  bool playing_ = false;
  int64_t frames_ = 0;
  std::string openedUrl_;
  std::unique_ptr<VideoDecoder> decoder_;
  uint64_t pictureVersion_ = 0;
  std::shared_ptr<Texture> texture_;
  void showPicture();
};

}  // namespace qv
