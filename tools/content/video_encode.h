#pragma once
// Writing QuickTime movies from RGB pictures through libavcodec (qtrle, lossless) and
// libavformat's "mov" muxer, into memory. Header-only so that the content tool and the
// tests share one encoder.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

namespace content {

// The muxer writes the movie header last and seeks back to patch sizes: a growable,
// seekable buffer.
struct MemoryWriter {
  std::string bytes;
  size_t pos = 0;

  static int write(void* opaque, uint8_t* buf, int size) {
    auto* w = static_cast<MemoryWriter*>(opaque);
    if (w->pos + size_t(size) > w->bytes.size()) w->bytes.resize(w->pos + size_t(size));
    std::memcpy(&w->bytes[w->pos], buf, size_t(size));
    w->pos += size_t(size);
    return size;
  }
  static int64_t seek(void* opaque, int64_t offset, int whence) {
    auto* w = static_cast<MemoryWriter*>(opaque);
    int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE:
        return int64_t(w->bytes.size());
      case SEEK_SET:
        break;
      case SEEK_CUR:
        base = int64_t(w->pos);
        break;
      case SEEK_END:
        base = int64_t(w->bytes.size());
        break;
      default:
        return -1;
    }
    if (base + offset < 0) return -1;
    w->pos = size_t(base + offset);
    return int64_t(w->pos);
  }
};

inline void checkAv(int result, const char* what) {
  if (result >= 0) return;
  char text[AV_ERROR_MAX_STRING_SIZE] = {0};
  av_strerror(result, text, sizeof text);
  throw std::runtime_error(std::string("movie encoding: ") + what + ": " + text);
}

// Pixel (x, y) of frame f as 0xRRGGBB.
using MoviePainter = std::function<uint32_t(int f, int x, int y)>;

// A movie of `frames` pictures of width x height at fps frames a second, one key frame
// every `keyEvery` frames.
inline std::string encodeQtrleMovie(int width, int height, int fps, int frames, int keyEvery,
                                    const MoviePainter& paint) {
  AVFormatContext* oc = nullptr;
  checkAv(avformat_alloc_output_context2(&oc, nullptr, "mov", nullptr), "output context");
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_QTRLE);
  AVCodecContext* enc = codec ? avcodec_alloc_context3(codec) : nullptr;
  AVStream* st = avformat_new_stream(oc, nullptr);
  AVFrame* frame = av_frame_alloc();
  AVPacket* pkt = av_packet_alloc();
  MemoryWriter out;
  const int bufSize = 1 << 16;
  auto* ioBuf = static_cast<uint8_t*>(av_malloc(bufSize));
  AVIOContext* io = avio_alloc_context(ioBuf, bufSize, 1, &out, nullptr, &MemoryWriter::write, &MemoryWriter::seek);
  auto cleanup = [&] {
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    avformat_free_context(oc);
  };
  try {
    if (!enc || !st || !frame || !pkt || !io) throw std::runtime_error("movie encoding: out of memory or no qtrle");
    enc->width = width;
    enc->height = height;
    enc->pix_fmt = AV_PIX_FMT_RGB24;
    enc->time_base = AVRational{1, fps};
    enc->framerate = AVRational{fps, 1};
    enc->gop_size = keyEvery;
    if (oc->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    checkAv(avcodec_open2(enc, codec, nullptr), "open qtrle");
    checkAv(avcodec_parameters_from_context(st->codecpar, enc), "stream parameters");
    st->time_base = enc->time_base;
    oc->pb = io;
    checkAv(avformat_write_header(oc, nullptr), "header");

    frame->format = enc->pix_fmt;
    frame->width = width;
    frame->height = height;
    checkAv(av_frame_get_buffer(frame, 0), "frame buffer");
    auto drain = [&] {
      for (;;) {
        int r = avcodec_receive_packet(enc, pkt);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return;
        checkAv(r, "encode");
        // Without a duration the muxer's edit list ends at the last picture's start, and
        // demuxers then drop that picture.
        if (pkt->duration <= 0) pkt->duration = 1;
        av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
        pkt->stream_index = st->index;
        checkAv(av_interleaved_write_frame(oc, pkt), "write");
      }
    };
    for (int f = 0; f < frames; ++f) {
      checkAv(av_frame_make_writable(frame), "writable frame");
      for (int y = 0; y < height; ++y) {
        uint8_t* row = frame->data[0] + ptrdiff_t(y) * frame->linesize[0];
        for (int x = 0; x < width; ++x) {
          uint32_t c = paint(f, x, y);
          row[x * 3] = uint8_t(c >> 16);
          row[x * 3 + 1] = uint8_t(c >> 8);
          row[x * 3 + 2] = uint8_t(c);
        }
      }
      frame->pts = f;
      checkAv(avcodec_send_frame(enc, frame), "send frame");
      drain();
    }
    checkAv(avcodec_send_frame(enc, nullptr), "flush");
    drain();
    checkAv(av_write_trailer(oc), "trailer");
    avio_flush(io);
  } catch (...) {
    cleanup();
    throw;
  }
  cleanup();
  return out.bytes;
}

}  // namespace content
