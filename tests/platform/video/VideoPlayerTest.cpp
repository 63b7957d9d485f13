// The video player headless, and FFmpeg's decoding of a small file that the
// test encodes itself: five red pictures, then five blue, at 10 per second.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/render/Texture.h"
#include "platform/ui/UiImage.h"
#include "platform/video/FfmpegDecoder.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/TestRuntime.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace qv::testing {
namespace {

// Writes `frames` pictures of 64x48 into an AVI file; `red(i)` picks each one's colour.
bool encodeTestVideo(const std::string& path, int frames) {
  // The encoder is looked up before anything is allocated, so the early return has no codec
  // context, frame or packet to free.
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVFormatContext* fmt = nullptr;
  if (!codec || avformat_alloc_output_context2(&fmt, nullptr, "avi", path.c_str()) < 0) return false;
  AVStream* st = avformat_new_stream(fmt, nullptr);
  AVCodecContext* c = avcodec_alloc_context3(codec);
  c->width = 64;
  c->height = 48;
  c->pix_fmt = AV_PIX_FMT_YUV420P;
  c->time_base = {1, 10};
  c->framerate = {10, 1};
  // Every picture is a key frame and can be decoded without the ones before it.
  c->gop_size = 1;
  c->bit_rate = 400000;
  // Some containers want the codec's headers once in the file header instead of in the stream. The
  // flag has to be set before the codec is opened.
  if (fmt->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  bool ok = avcodec_open2(c, codec, nullptr) >= 0 && avcodec_parameters_from_context(st->codecpar, c) >= 0;
  st->time_base = c->time_base;
  ok = ok && avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(fmt, nullptr) >= 0;
  AVFrame* f = av_frame_alloc();
  f->format = c->pix_fmt;
  f->width = c->width;
  f->height = c->height;
  av_frame_get_buffer(f, 0);
  AVPacket* pkt = av_packet_alloc();
  // One frame sent may yield no packet or several, so this empties the encoder after every send.
  auto drain = [&] {
    while (avcodec_receive_packet(c, pkt) == 0) {
      // Writing the header may replace the stream's time base, so timestamps are converted from
      // the codec's tenths of a second.
      av_packet_rescale_ts(pkt, c->time_base, st->time_base);
      pkt->stream_index = st->index;
      av_interleaved_write_frame(fmt, pkt);
    }
  };
  // Runs once more than there are pictures: the last pass sends a null frame, which makes the
  // encoder give up the packets it still holds.
  for (int i = 0; ok && i <= frames; ++i) {
    if (i == frames) {
      avcodec_send_frame(c, nullptr);
    } else {
      // The encoder may still refer to the previous picture's buffer; this gives the frame a
      // private one before it is overwritten.
      av_frame_make_writable(f);
      const bool red = i < frames / 2;
      const uint8_t y = red ? 81 : 41, u = red ? 90 : 240, v = red ? 240 : 110;
      // Rows are reached through linesize because they may be padded beyond the 64 visible pixels.
      for (int row = 0; row < c->height; ++row) memset(f->data[0] + row * f->linesize[0], y, c->width);
      // In YUV420P both colour planes have half the width and half the height: 32 x 24 here.
      for (int row = 0; row < c->height / 2; ++row) {
        memset(f->data[1] + row * f->linesize[1], u, c->width / 2);
        memset(f->data[2] + row * f->linesize[2], v, c->width / 2);
      }
      // Counted in time base units of a tenth of a second, so with ten pictures the first blue
      // one, number 5, is due at 0.5 s.
      f->pts = i;
      avcodec_send_frame(c, f);
    }
    drain();
  }
  if (ok) av_write_trailer(fmt);
  av_packet_free(&pkt);
  av_frame_free(&f);
  avcodec_free_context(&c);
  // The output is closed before the context is freed, since the handle is a field of that context.
  avio_closep(&fmt->pb);
  avformat_free_context(fmt);
  return ok;
}

class Video : public TestRuntime {};

TEST_F(Video, HeadlessAPlayerKeepsItsSourceItsStateAndAFrameCount) {
  auto& player = make("Video").addComponent<VideoPlayer>();
  player.Play();
  EXPECT_FALSE(player.isPlaying()) << "no source, nothing to play";
  player.url = "https://cdn.example/a.mp4";
  player.Play();
  frames(10);
  EXPECT_TRUE(player.isPlaying());
  // Without a decoder the player still counts the frames it spends playing.
  EXPECT_EQ(player.frameCount(), 10);
  player.Pause();
  frames(5);
  player.Play();  // the same source resumes
  frames(2);
  // Ten before the pause and two after it; the five paused frames are not counted.
  EXPECT_EQ(player.frameCount(), 12);
  player.url = "https://cdn.example/b.mp4";
  player.Play();  // a new one starts over
  frames(3);
  EXPECT_EQ(player.frameCount(), 3);
  EXPECT_EQ(player.decoder(), nullptr);
}

TEST_F(Video, TheDecoderTurnsTheFileIntoPicturesOnTheImage) {
  // The process id keeps parallel runs from writing the same file.
  const std::string path = ::testing::TempDir() + "qorva_test_video_" + std::to_string(::getpid()) + ".avi";
  ASSERT_TRUE(encodeTestVideo(path, 10));
  // Must be in place before Play, after which the player is expected to have a decoder.
  VideoPlayer::setDecoderFactory([] { return std::make_unique<FfmpegDecoder>(); });
  SceneObject& o = make("Video");
  auto& player = o.addComponent<VideoPlayer>();
  auto& image = o.addComponent<UiImage>();
  player.targetImage = &image;
  player.url = path;
  player.Play();
  ASSERT_NE(player.decoder(), nullptr);
  // The worker decodes in the background: wait (in wall time) for the first picture.
  for (int i = 0; i < 500 && player.pictureVersion() == 0; ++i) {
    // A frame of zero length lets the player pick up a picture without moving playback on, so a
    // slow start cannot skip the red half. The wait gives up after 500 tries of 5 ms, at least 2.5
    // s.
    frames(1, 0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_GT(player.pictureVersion(), 0u);
  auto colourAt = [&] {
    // Looked up through the sprite on each call, so the pixels are those the image shows now.
    auto texture = Texture::fromProject(image.sprite);
    EXPECT_TRUE(texture);
    const auto& px = texture->pixels();
    // Four bytes a pixel, row by row: for 64 x 48 the centre is (24 * 64 + 32) * 4 = 6272.
    const size_t centre = (size_t(texture->height() / 2) * texture->width() + texture->width() / 2) * 4;
    return std::array<int, 3>{px[centre], px[centre + 1], px[centre + 2]};
  };
  EXPECT_EQ(Texture::fromProject(image.sprite)->width(), 64);
  auto first = colourAt();
  // The bounds are loose because lossy encoding and colour conversion shift the values away from
  // pure red and blue.
  EXPECT_GT(first[0], 180);
  EXPECT_LT(first[2], 80);
  // Half a second later the blue pictures show.
  for (int i = 0; i < 200 && colourAt()[2] < 180; ++i) {
    // Steps of 0.05 s reach the blue half after about ten frames; the spare passes and the short
    // sleep give the worker time to catch up.
    frames(1, 0.05);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  auto later = colourAt();
  EXPECT_GT(later[2], 180);
  EXPECT_LT(later[0], 80);
  std::remove(path.c_str());
}

TEST(FfmpegDecoder, RefusesOtherSchemesAndReportsAMissingFile) {
  FfmpegDecoder plain;
  std::string why;
  // The scheme is judged inside open itself, which fails at once and fills in the reason.
  EXPECT_FALSE(plain.open("http://cdn.example/a.mp4", why));
  EXPECT_EQ(why, "only https addresses and local files are played");
  FfmpegDecoder missing;
  // A missing local file does not fail here: open succeeds and the error turns up later, so the
  // loop polls for it.
  ASSERT_TRUE(missing.open("/nonexistent/video.mp4", why));
  for (int i = 0; i < 400 && missing.error().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_NE(missing.error().find("cannot open"), std::string::npos) << missing.error();
}

}  // namespace
}  // namespace qv::testing
