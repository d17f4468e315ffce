/*
 * Encodes a DecodedSound to Ogg Vorbis in memory with libvorbis and libogg. The three header
 * packets are flushed onto their own pages first; audio then goes in as planar floats in
 * 4096-frame chunks, each followed by draining finished blocks into packets and full pages. A
 * zero-length write marks the end, after which the last blocks and a final flush complete the
 * stream, and all encoder state is cleared before returning true.
 */
#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "platform/audio/ogg_decoder.h"

namespace zefr {
namespace {

void append_page(const ogg_page& page, std::vector<uint8_t>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

bool encode_ogg(const DecodedSound& sound, float quality, std::vector<uint8_t>& out,
                std::string& error) {
  if (sound.channels != 1 && sound.channels != 2) {
    error = "Ogg Vorbis encoding takes mono or stereo";
    return false;
  }
  vorbis_info info;
  vorbis_info_init(&info);
  // On refusal only `info` has been initialised, so only it is cleared.
  if (vorbis_encode_init_vbr(&info, sound.channels, sound.rate, quality) != 0) {
    vorbis_info_clear(&info);
    error = "the Vorbis encoder refused the format";
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  ogg_page page;
  out.clear();
  while (ogg_stream_flush(&stream, &page) != 0) append_page(page, out);

  const int64_t frames = sound.frames();
  constexpr int kChunk = 4096;
  for (int64_t at = 0;; at += kChunk) {
    // n reaches zero or less on the pass after the last frame, so an empty sound goes straight to
    // the end marker.
    const int n = int(std::min<int64_t>(kChunk, frames - at));
    if (n <= 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, n);
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < sound.channels; ++c)
          buffer[c][i] = sound.samples[size_t((at + i) * sound.channels + c)] / 32768.0f;
      vorbis_analysis_wrote(&dsp, n);
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) append_page(page, out);
      }
    }
    // Leaves only after the end marker's blocks have been drained above.
    if (n <= 0) break;
  }
  while (ogg_stream_flush(&stream, &page) != 0) append_page(page, out);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return true;
}

}  // namespace zefr
