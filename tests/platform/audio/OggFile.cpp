/*
 * Encodes a 440 Hz sine with libvorbisenc and wraps the packets in Ogg pages written straight to a
 * file. Data passes from the analysis buffer to blocks, from blocks to packets, and from packets
 * to pages. The three header packets must come before the audio.
 */
#include "tests/platform/audio/OggFile.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <fstream>

namespace qv::testing {
namespace {
// Without flush, pages are written once libogg considers them full; with flush, whatever is still
// queued is forced out as well.
void writePages(ogg_stream_state& os, std::ofstream& out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
}
}  // namespace

bool writeOggTone(const std::string& path, double seconds, int channels, int sampleRate) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, sampleRate, 0.3f) != 0) return false;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushing here makes the audio start on a fresh page, as the Vorbis format requires.
  writePages(os, out, true);

  const int frames = int(seconds * sampleRate);
  float** buffer = vorbis_analysis_buffer(&vd, frames);
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < frames; ++i) buffer[c][i] = 0.3f * float(std::sin(2 * 3.14159265 * 440 * i / sampleRate));
  vorbis_analysis_wrote(&vd, frames);
  // A count of zero marks the end of the input; without it the encoder would hold back the last
  // blocks.
  vorbis_analysis_wrote(&vd, 0);
  ogg_packet packet;
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    while (vorbis_bitrate_flushpacket(&vd, &packet)) {
      ogg_stream_packetin(&os, &packet);
      writePages(os, out, false);
    }
  }
  writePages(os, out, true);
  // The structures are cleared in reverse order of dependence, with the vorbis_info the encoder
  // refers to last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return bool(out);
}

}  // namespace qv::testing
