#include "orvex/video/a_theoravideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "orvex/file/a_fileserver.h"
#include "orvex/gfx/a_image.h"

// The decoder state of one open movie: the file bytes, FFmpeg's demuxer over them, the
// video decoder, the picture in the frame image and the one decoded ahead of it.
struct aTheoraImpl {
  std::vector<uint8_t> data;
  size_t pos = 0;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* sws = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* shown = nullptr;
  AVFrame* ahead = nullptr;
  int stream = -1;
  bool haveShown = false, haveAhead = false, draining = false;
  int64_t shownPts = 0;
  // The movie box at the origin: right is the width, bottom the height.
  struct {
    int16_t top, left, bottom, right;
  } m_rect{0, 0, 0, 0};
  int64_t m_duration = 0;
  // Seconds per unit of the movie's time.
  AVRational m_timescale{0, 1};
};

namespace {

void logAvError(const char* what, const std::string& file, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {0};
  av_strerror(code, text, sizeof text);
  a_log("aTheoraVideo. %s: %s (%s)", what, file.c_str(), text);
}

int readMemory(void* opaque, uint8_t* buf, int size) {
  auto* m = static_cast<aTheoraImpl*>(opaque);
  size_t left = m->data.size() - m->pos;
  if (left == 0) return AVERROR_EOF;
  size_t n = size_t(size) < left ? size_t(size) : left;
  std::memcpy(buf, m->data.data() + m->pos, n);
  m->pos += n;
  return int(n);
}

int64_t seekMemory(void* opaque, int64_t offset, int whence) {
  auto* m = static_cast<aTheoraImpl*>(opaque);
  int64_t size = int64_t(m->data.size()), base = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return size;
    case SEEK_SET:
      break;
    case SEEK_CUR:
      base = int64_t(m->pos);
      break;
    case SEEK_END:
      base = size;
      break;
    default:
      return -1;
  }
  if (base + offset < 0 || base + offset > size) return -1;
  m->pos = size_t(base + offset);
  return base + offset;
}

void release(aTheoraImpl& m) {
  sws_freeContext(m.sws);
  av_frame_free(&m.shown);
  av_frame_free(&m.ahead);
  av_packet_free(&m.packet);
  avcodec_free_context(&m.codec);
  avformat_close_input(&m.format);
  if (m.io) av_freep(&m.io->buffer);
  avio_context_free(&m.io);
  m = aTheoraImpl();
}

// Opens the movie held in m.data; false (with the reason logged) when it holds no video
// stream that decodes.
bool openMovie(aTheoraImpl& m, const std::string& file) {
  const int bufSize = 1 << 15;
  auto* buf = static_cast<uint8_t*>(av_malloc(bufSize));
  m.io = buf ? avio_alloc_context(buf, bufSize, 0, &m, readMemory, nullptr, seekMemory) : nullptr;
  m.format = avformat_alloc_context();
  if (!m.io || !m.format) {
    if (!m.io) av_free(buf);
    a_log("aTheoraVideo. Out of memory: %s", file.c_str());
    return false;
  }
  m.format->pb = m.io;
  int r = avformat_open_input(&m.format, nullptr, nullptr, nullptr);
  if (r < 0) {
    // avformat_open_input frees the context on failure.
    logAvError("Not a movie", file, r);
    return false;
  }
  if ((r = avformat_find_stream_info(m.format, nullptr)) < 0) {
    logAvError("Not a movie", file, r);
    return false;
  }
  const AVCodec* decoder = nullptr;
  m.stream = av_find_best_stream(m.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (m.stream < 0 || !decoder) {
    logAvError("No video that decodes", file, m.stream < 0 ? m.stream : AVERROR_DECODER_NOT_FOUND);
    return false;
  }
  AVStream* st = m.format->streams[m.stream];
  m.codec = avcodec_alloc_context3(decoder);
  if (!m.codec || (r = avcodec_parameters_to_context(m.codec, st->codecpar)) < 0 ||
      (r = avcodec_open2(m.codec, decoder, nullptr)) < 0) {
    logAvError("Cannot open the decoder", file, m.codec ? r : AVERROR(ENOMEM));
    return false;
  }
  int w = st->codecpar->width, h = st->codecpar->height;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || st->time_base.num <= 0 || st->time_base.den <= 0) {
    a_log("aTheoraVideo. Bad movie size or time scale: %s", file.c_str());
    return false;
  }
  m.packet = av_packet_alloc();
  m.shown = av_frame_alloc();
  m.ahead = av_frame_alloc();
  if (!m.packet || !m.shown || !m.ahead) {
    a_log("aTheoraVideo. Out of memory: %s", file.c_str());
    return false;
  }
  m.m_rect = {0, 0, int16_t(h), int16_t(w)};
  m.m_timescale = st->time_base;
  if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
    m.m_duration = st->duration;
  else if (m.format->duration != AV_NOPTS_VALUE && m.format->duration > 0)
    m.m_duration = av_rescale_q(m.format->duration, AVRational{1, AV_TIME_BASE}, st->time_base);
  else
    m.m_duration = INT64_MAX;
  return true;
}

// The next decoded picture into m.ahead; false at the end of the stream.
bool decodeAhead(aTheoraImpl& m) {
  for (;;) {
    int r = avcodec_receive_frame(m.codec, m.ahead);
    if (r == 0) return true;
    if (r != AVERROR(EAGAIN)) return false;
    if (av_read_frame(m.format, m.packet) < 0) {
      // Past the last packet the decoder gives up what it holds, then its end.
      if (m.draining) return false;
      m.draining = true;
      avcodec_send_packet(m.codec, nullptr);
      continue;
    }
    // A damaged packet is dropped; the pictures around it still decode.
    if (m.packet->stream_index == m.stream) avcodec_send_packet(m.codec, m.packet);
    av_packet_unref(m.packet);
  }
}

int64_t ptsOf(const AVFrame* f) {
  int64_t pts = f->best_effort_timestamp;
  return pts == AV_NOPTS_VALUE ? f->pts : pts;
}

// Makes the picture showing at `target` (time-scale units) the shown one; true when that
// changed it.
bool advanceTo(aTheoraImpl& m, int64_t target) {
  if (!m.haveShown || target < m.shownPts) {
    // Back to the key frame at or before the target, then forward from there.
    if (av_seek_frame(m.format, m.stream, target, AVSEEK_FLAG_BACKWARD) < 0)
      av_seek_frame(m.format, m.stream, 0, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
    avcodec_flush_buffers(m.codec);
    m.haveShown = m.haveAhead = m.draining = false;
  }
  bool changed = false;
  for (;;) {
    if (!m.haveAhead && !(m.haveAhead = decodeAhead(m))) break;
    int64_t pts = ptsOf(m.ahead);
    // The first picture after a seek is shown even when it starts late.
    if (m.haveShown && pts != AV_NOPTS_VALUE && pts > target) break;
    std::swap(m.shown, m.ahead);
    m.shownPts = pts == AV_NOPTS_VALUE ? m.shownPts : pts;
    m.haveShown = true;
    m.haveAhead = false;
    changed = true;
  }
  return changed;
}

// Converts the shown picture to BGRA straight into the image's texel copy and marks the
// texture for upload.
void convertInto(aTheoraImpl& m, aImage& image) {
  int w = m.m_rect.right, h = m.m_rect.bottom;
  const AVFrame* f = m.shown;
  m.sws = sws_getCachedContext(m.sws, f->width, f->height, AVPixelFormat(f->format), w, h, AV_PIX_FMT_BGRA,
                               SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
  aImage::LockInfo info;
  aRect whole(0, 0, uint16_t(w), uint16_t(h));
  if (!m.sws || !image.lock(info, &whole, false)) return;
  uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(info.data), nullptr, nullptr, nullptr};
  int dstStride[4] = {info.pitch * 4, 0, 0, 0};
  sws_scale(m.sws, f->data, f->linesize, 0, f->height, dst, dstStride);
  image.unlock();
}

}  // namespace

aTheoraVideo::aTheoraVideo() : m_impl(new aTheoraImpl()), m_frameImage(new aImage()) {}

aTheoraVideo::~aTheoraVideo() {
  Stop();
  delete m_frameImage;
  delete m_impl;
}

bool aTheoraVideo::TheoraInit() {
  release(*m_impl);
  return true;
}

void aTheoraVideo::TheoraClose() { release(*m_impl); }

bool aTheoraVideo::Play(const std::string& fileName, bool loop) {
  Stop();
  aFileServer* fs = aFileServer::instance();
  std::string path = fs ? fs->manglePath(fileName) : fileName;
  FILE* file = Mac_fopen(path.c_str(), "rb");
  if (!file) {
    aRoot::writeLog("File open error!");
    return false;
  }
  TheoraInit();
  aTheoraImpl& m = *m_impl;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  long size = ok ? std::ftell(file) : -1;
  std::rewind(file);
  if (size > 0) {
    m.data.resize(size_t(size));
    ok = std::fread(m.data.data(), 1, m.data.size(), file) == m.data.size();
  }
  if (!ok || size <= 0) {
    a_log("aTheoraVideo. Cannot read: %s", fileName.c_str());
  } else if (openMovie(m, fileName)) {
    int w = m.m_rect.right, h = m.m_rect.bottom;
    aImage::LockInfo info;
    aRect whole(0, 0, uint16_t(w), uint16_t(h));
    if (m_frameImage->create(w, h) && m_frameImage->lock(info, &whole, false)) {
      // Transparent until the first picture decodes, never uninitialised memory.
      for (int y = 0; y < h; ++y) std::memset(info.data + size_t(y) * size_t(info.pitch), 0, size_t(w) * 4);
      m_frameImage->unlock();
      m_file = file;
      // One unit of the movie's time, but never coarser than a millisecond: a decode
      // advances the clock by one frame's time only.
      m_ftime = m_felapsed = float(std::min(av_q2d(m.m_timescale), 0.001));
      m_movieTime = 0;
      m_looped = loop;
      return true;
    }
    a_log("aTheoraVideo. Cannot create the frame image for: %s", fileName.c_str());
  }
  TheoraClose();
  std::fclose(file);
  return false;
}

void aTheoraVideo::Stop() {
  if (!m_file) return;
  TheoraClose();
  std::fclose(m_file);
  m_file = nullptr;
}

void aTheoraVideo::Update(float elapsed) {
  // A clock that steps back or breaks would leave the gathered time unusable for good.
  if (!m_file || !std::isfinite(elapsed) || elapsed < 0) return;
  m_felapsed += elapsed;
  if (m_felapsed >= m_ftime) {
    m_felapsed = std::fmod(m_felapsed, m_ftime);
    DecodeFrame(elapsed);
  }
}

void aTheoraVideo::DecodeFrame(float elapsed) {
  aTheoraImpl& m = *m_impl;
  if (!m_file || !m.codec) return;
  m_movieTime += double(elapsed);
  if (!(m_movieTime >= 0)) m_movieTime = 0;
  // The unit a picture starts in counts as showing it, whatever the float rounding.
  double units = std::floor(m_movieTime / av_q2d(m.m_timescale) + 1e-6);
  int64_t target = units > double(INT64_MAX / 2) ? INT64_MAX / 2 : int64_t(units);
  if (target > m.m_duration) {
    // The last picture stays once; a looping movie goes on from its start.
    if (m_looped) m_movieTime = 0;
    target = m.m_duration;
  }
  if (advanceTo(m, target)) convertInto(m, *m_frameImage);
}

void aTheoraVideo::Draw(float x, float y, unsigned long color, const aRect* rect, const D3DXVECTOR2* scale,
                        float angle, const D3DXVECTOR2* rotc) {
  if (rect)
    m_frameImage->drawRectf(x, y, *rect, unsigned(color), scale, angle, rotc);
  else
    m_frameImage->drawf(x, y, unsigned(color), scale, angle, rotc);
}

int aTheoraVideo::GetHeight() const { return m_impl->m_rect.bottom; }
