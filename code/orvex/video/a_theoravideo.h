#pragma once
// The movie player: a QuickTime file read whole from a loose file, decoded with FFmpeg
// into an image of the movie's size, looped or held on its last picture, and drawn like
// any image. Frames are decoded in Update on the caller's thread.
#include <cstdio>
#include <string>

#include "orvex/d3d/d3d8.h"
#include "orvex/kernel/a_types.h"
#include "orvex/video/a_criticalsection.h"

class aImage;
struct aTheoraImpl;

class aTheoraVideo : public aCriticalSection {
 public:
  aTheoraVideo();
  ~aTheoraVideo() override;

  // True only when the file opened and holds a movie that decodes; otherwise the player
  // is stopped (and GetHeight 0).
  bool Play(const std::string& fileName, bool loop);
  void Stop();
  void Update(float elapsed);
  void Draw(float x, float y, unsigned long color = 0xFFFFFFFF, const aRect* rect = nullptr,
            const D3DXVECTOR2* scale = nullptr, float angle = 0, const D3DXVECTOR2* rotc = nullptr);
  int GetHeight() const;

  bool TheoraInit();
  void TheoraClose();
  void DecodeFrame(float elapsed);

  bool IsPlaying() const { return m_file != nullptr; }
  // The movie time in seconds; 0 after Play.
  double GetMovieTime() const { return m_movieTime; }
  aImage* GetFrameImage() const { return m_frameImage; }

 private:
  aTheoraImpl* m_impl;
  // Open while a movie plays.
  FILE* m_file = nullptr;
  bool m_looped = false;
  aImage* m_frameImage;
  // One unit of the movie's time scale, and the time gathered towards the next decode.
  float m_ftime = 0;
  float m_felapsed = 0;
  // Each player keeps its own clock, reset by Play.
  double m_movieTime = 0;
};
