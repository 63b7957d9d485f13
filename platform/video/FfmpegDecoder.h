#pragma once
// Video decoding with FFmpeg's libraries. A worker thread opens the source
// (an https address, or a local file named without a scheme), decodes it and
// scales each picture to RGBA at most kMaxWidth wide, keeping a few pictures
// ahead; the main thread takes the pictures whose time has come. The video
// starts over at its end, as a promotion loops.
#include <memory>
#include <vector>

#include "platform/video/VideoPlayer.h"

namespace qv {

class FfmpegDecoder final : public VideoDecoder {
 public:
  static constexpr int kMaxWidth = 640;
  static constexpr int kAhead = 4;  // decoded pictures waiting at most

  FfmpegDecoder();
  ~FfmpegDecoder() override;

  bool open(const std::string& url, std::string& why) override;
  bool advance(double seconds) override;
  int width() const override;
  int height() const override;
  const uint8_t* rgba() const override;

  // The first failure of the worker (cannot open, no video stream), or empty.
  std::string error() const;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  double clock_ = 0;
  bool hasPicture_ = false;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> rgba_;
};

}  // namespace qv
