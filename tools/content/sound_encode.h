/*
 * Turns interleaved 16-bit samples into complete file images held in strings; nothing here touches
 * the disk. The WAVE path derives its header sizes from the sample count and then appends the
 * samples low byte first. The Vorbis path is a chain: samples enter the analysis state as floats,
 * come back as blocks, become packets, and leave as Ogg pages appended to the result. Each call
 * builds and clears its own encoder state, so calls share nothing.
 */
#pragma once
// Writing sound files from samples: RIFF WAVE (16-bit PCM) and Ogg Vorbis through
// libvorbisenc. Header-only so that the content tool and the tests share one encoder.
#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

inline void putLE(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// interleaved holds frames x channels samples.
inline std::string wavBytes(const std::vector<int16_t>& interleaved, int rate, int channels) {
  uint32_t data = uint32_t(interleaved.size() * 2);
  std::string s = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the data, so 100
  // mono samples give 36 + 200 = 236.
  putLE(s, 36 + data, 4);
  s += "WAVEfmt ";
  putLE(s, 16, 4);
  putLE(s, 1, 2);  // PCM
  putLE(s, uint32_t(channels), 2);
  putLE(s, uint32_t(rate), 4);
  putLE(s, uint32_t(rate * channels * 2), 4);
  putLE(s, uint32_t(channels * 2), 2);
  putLE(s, 16, 2);
  s += "data";
  putLE(s, data, 4);
  for (int16_t v : interleaved) putLE(s, uint32_t(uint16_t(v)), 2);
  return s;
}

// Variable bit rate at the given quality (-0.1 .. 1.0); the serial number is fixed so the
// same samples always give the same bytes.
inline std::string oggBytes(const std::vector<int16_t>& interleaved, int rate, int channels, float quality = 0.4f) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("vorbis encoder refused the format");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "wyckholt_content");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x57594b48);

  std::string out;
  ogg_page og;
  ogg_packet op;
  auto writePage = [&out](const ogg_page& p) {
    out.append(reinterpret_cast<const char*>(p.header), size_t(p.header_len));
    out.append(reinterpret_cast<const char*>(p.body), size_t(p.body_len));
  };
  ogg_packet hdr, hdrComm, hdrCode;
  vorbis_analysis_headerout(&vd, &vc, &hdr, &hdrComm, &hdrCode);
  ogg_stream_packetin(&os, &hdr);
  ogg_stream_packetin(&os, &hdrComm);
  // The three headers must precede all audio, and the flush below ends their page early so that
  // audio starts on a fresh one.
  ogg_stream_packetin(&os, &hdrCode);
  while (ogg_stream_flush(&os, &og) != 0) writePage(og);

  size_t frames = interleaved.size() / size_t(channels);
  size_t at = 0;
  bool eos = false;
  while (!eos) {
    size_t n = frames - at < 1024 ? frames - at : 1024;
    if (n == 0) {
      // Zero frames marks the end of input. Only then does the encoder flag a last packet, whose
      // page sets eos and ends the outer loop.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          buf[c][i] = float(interleaved[(at + i) * size_t(channels) + size_t(c)]) / 32768.0f;
      vorbis_analysis_wrote(&vd, int(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og) != 0) {
          writePage(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // The info goes last because the block and analysis state still refer to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace content
