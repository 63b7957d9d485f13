/*
 * Reads, decodes and scales on one worker thread and passes pictures to the main thread through a
 * bounded queue in Shared. open starts the worker, decodeLoop fills the queue through convert and
 * deliver, and advance empties it by comparing stamps with a clock its caller moves. The mutex
 * guards the queue, the stop flag and the error text; the address is written before the thread
 * starts and only read afterwards.
 */
#include "platform/video/FfmpegDecoder.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace qv {

namespace {
struct Picture {
  // advance takes a negative value as the mark between two passes, not as a picture.
  double pts = 0;  // seconds from the start of one pass
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Aborts blocking reads once the decoder is dropped.
int interrupted(void* opaque);
}  // namespace

struct FfmpegDecoder::Shared {
  std::mutex mutex;
  std::condition_variable room;
  std::deque<Picture> queue;
  bool stop = false;
  std::string error;
  std::string url;
  std::thread worker;
};

namespace {
// FFmpeg calls this during blocking input. It takes the mutex itself, so no caller may already
// hold it: std::mutex is not recursive.
int interrupted(void* opaque) {
  auto* shared = static_cast<FfmpegDecoder::Shared*>(opaque);
  std::lock_guard lock(shared->mutex);
  return shared->stop ? 1 : 0;
}

// Owns the FFmpeg objects of one worker run, so every return from decodeLoop releases them. The
// free functions accept null, which covers an open that stopped halfway.
struct Decoding {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scale = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  ~Decoding() {
    sws_freeContext(scale);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

std::string openSource(FfmpegDecoder::Shared& shared, Decoding& d) {
  d.format = avformat_alloc_context();
  // Set before opening, because the open itself can block and has to notice a stop.
  d.format->interrupt_callback = {interrupted, &shared};
  AVDictionary* options = nullptr;
  // Sources from the network name what to fetch, never how: https only, and
  // local files only when the address has no scheme at all.
  const bool remote = startsWith(shared.url, "https://");
  av_dict_set(&options, "protocol_whitelist", remote ? "https,tls,tcp" : "file", 0);
  av_dict_set(&options, "rw_timeout", "15000000", 0);  // microseconds
  // The prefix keeps FFmpeg from reading a protocol out of a local name that contains a colon.
  const std::string source = remote ? shared.url : "file:" + shared.url;
  // On failure this call frees the context and sets d.format to null, so the destructor does not
  // close it again.
  int rc = avformat_open_input(&d.format, source.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (rc < 0) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(rc, text, sizeof text);
    return std::string("cannot open: ") + text;
  }
  if (avformat_find_stream_info(d.format, nullptr) < 0) return "no stream information";
  const AVCodec* codec = nullptr;
  d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (d.stream < 0 || !codec) return "no video stream";
  d.codec = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(d.codec, d.format->streams[d.stream]->codecpar);
  if (avcodec_open2(d.codec, codec, nullptr) < 0) return "the video codec cannot be opened";
  if (d.codec->width <= 0 || d.codec->height <= 0) return "the video has no picture size";
  d.packet = av_packet_alloc();
  d.frame = av_frame_alloc();
  return {};
}

Picture convert(Decoding& d, double timeBase) {
  Picture p;
  const AVFrame* f = d.frame;
  // Pictures are only ever shrunk: 1920x1080 becomes 640x360, while 320x240 keeps its size. The
  // height is held at 1 or more for extremely wide pictures.
  p.width = std::min(f->width, FfmpegDecoder::kMaxWidth);
  p.height = std::max(1, int(int64_t(f->height) * p.width / std::max(1, f->width)));
  // Reuses the scaler while sizes and format stay the same, and replaces it when they change in
  // mid-stream.
  d.scale = sws_getCachedContext(d.scale, f->width, f->height, AVPixelFormat(f->format), p.width, p.height,
                                 AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  p.rgba.resize(size_t(p.width) * p.height * 4);
  uint8_t* planes[4] = {p.rgba.data(), nullptr, nullptr, nullptr};
  int strides[4] = {p.width * 4, 0, 0, 0};
  if (d.scale) sws_scale(d.scale, f->data, f->linesize, 0, f->height, planes, strides);
  const int64_t pts = f->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : f->best_effort_timestamp;
  p.pts = double(pts) * timeBase;
  return p;
}

// Hands a picture to the main thread, waiting while enough are ahead; false once stopped.
bool deliver(FfmpegDecoder::Shared& shared, Picture picture) {
  std::unique_lock lock(shared.mutex);
  // The wait gives up the lock while it sleeps, so advance can take pictures. The stop flag is
  // part of the condition because a dropped decoder may leave the queue full for good.
  shared.room.wait(lock, [&] { return shared.stop || int(shared.queue.size()) < FfmpegDecoder::kAhead; });
  if (shared.stop) return false;
  shared.queue.push_back(std::move(picture));
  return true;
}

void decodeLoop(FfmpegDecoder::Shared& shared) {
  Decoding d;
  if (std::string why = openSource(shared, d); !why.empty()) {
    std::lock_guard lock(shared.mutex);
    shared.error = why;
    return;
  }
  const AVRational tb = d.format->streams[d.stream]->time_base;
  const double timeBase = av_q2d(tb);
  bool anyPicture = false;
  while (true) {
    int rc = av_read_frame(d.format, d.packet);
    if (rc < 0) {
      // The end (or a broken stream): drain, then start over if anything played at all.
      avcodec_send_packet(d.codec, nullptr);
      while (avcodec_receive_frame(d.codec, d.frame) == 0)
        if (!deliver(shared, convert(d, timeBase))) return;
      // An aborted read also arrives here as an error, so the stop flag is checked before seeking.
      if (!anyPicture || interrupted(&shared)) return;
      if (av_seek_frame(d.format, d.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return;
      // A drained codec takes no more packets until it is flushed; without this the second pass
      // would decode nothing.
      avcodec_flush_buffers(d.codec);
      if (!deliver(shared, Picture{-1, 0, 0, {}})) return;  // marks a new pass
      continue;
    }
    if (d.packet->stream_index == d.stream && avcodec_send_packet(d.codec, d.packet) == 0) {
      // One packet can yield no frame or several, so frames are taken until the codec wants more
      // input.
      while (avcodec_receive_frame(d.codec, d.frame) == 0) {
        anyPicture = true;
        if (!deliver(shared, convert(d, timeBase))) {
          av_packet_unref(d.packet);
          return;
        }
      }
    }
    // Each successful read leaves the packet holding a reference to its data, also for streams
    // that are skipped.
    av_packet_unref(d.packet);
  }
}
}  // namespace

FfmpegDecoder::FfmpegDecoder() : shared_(std::make_shared<Shared>()) {}

FfmpegDecoder::~FfmpegDecoder() {
  {
    // Setting the flag under the mutex keeps the worker from missing it between testing its
    // condition and falling asleep. The lock must be gone before the join, since the worker needs
    // it to finish.
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->room.notify_all();
  if (shared_->worker.joinable()) shared_->worker.join();
}

// Call it once per decoder: assigning to a thread that is still joinable ends the program. A true
// result means only that the worker started; later failures show in error().
bool FfmpegDecoder::open(const std::string& url, std::string& why) {
  if (url.find("://") != std::string::npos && !startsWith(url, "https://")) {
    why = "only https addresses and local files are played";
    return false;
  }
  shared_->url = url;
  shared_->worker = std::thread([shared = shared_] { decodeLoop(*shared); });
  return true;
}

// Shows the newest picture whose time has come; a pass mark restarts the clock.
bool FfmpegDecoder::advance(double seconds) {
  clock_ += seconds;
  bool changed = false;
  {
    std::lock_guard lock(shared_->mutex);
    while (!shared_->queue.empty()) {
      Picture& next = shared_->queue.front();
      if (next.pts < 0) {
        // Stamps begin again in the new pass. With the clock left at 30, every picture stamped up
        // to 30 would be due at once.
        clock_ = 0;
        shared_->queue.pop_front();
        continue;
      }
      // The first picture shows at once, however late its stamp.
      if (hasPicture_ && next.pts > clock_) break;
      // Later due pictures replace earlier ones within a call: at clock 0.10 with 0.04, 0.08 and
      // 0.12 queued, 0.08 is shown and 0.12 waits.
      width_ = next.width;
      height_ = next.height;
      rgba_ = std::move(next.rgba);
      // Starting from the first stamp discards the time spent opening the source, which would
      // otherwise make the following pictures late.
      if (!hasPicture_) clock_ = next.pts;
      hasPicture_ = true;
      changed = true;
      shared_->queue.pop_front();
    }
  }
  if (changed) shared_->room.notify_all();
  return changed;
}

int FfmpegDecoder::width() const { return width_; }
int FfmpegDecoder::height() const { return height_; }
// The pointer refers to the decoder's own buffer, which the next picture replaces in advance.
const uint8_t* FfmpegDecoder::rgba() const { return hasPicture_ ? rgba_.data() : nullptr; }

std::string FfmpegDecoder::error() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->error;
}

}  // namespace qv
