/*
 * Keeps the playing position in each sprite and the frames behind a counted pointer. Frames are
 * put in with addFrame, goNextFrame or goPreviousFrame is called once per tick, and the draw forms
 * all end in the drawf that takes a position. The list pointer is set between calls, even with no
 * frames, so methods test isEmpty rather than null before they use current().
 */
#pragma once
// A list of frames (rectangles of images shown for a number of ticks) with a current frame;
// copies share one reference-counted frame list.
#include <vector>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/kernel/a_types.h"

class aImage;

class aSprite : public aRoot {
 public:
  // Owns its image, hence the written-out copying. There is no move, so a growing vector copies
  // the images too.
  struct FRAME {
    FRAME(const aImage* p_img, const aRect& p_imgRect, unsigned short p_delay, bool p_isBlank);
    FRAME(const FRAME& o);
    FRAME& operator=(const FRAME& o);
    ~FRAME();

    unsigned short delay;
    aRect imgRect;
    bool isBlankFrame;
    // Null or a copy made by this frame, which deletes it.
    aImage* img;
  };
  struct FRAMELIST {
    std::vector<FRAME> frames;
    // Starts at 1 for the sprite that creates the list. It is a plain number, so sprites sharing a
    // list must not be copied or destroyed on several threads at once.
    unsigned short refCount = 1;
    unsigned short frameCount() const { return (unsigned short)frames.size(); }
    // 0 for an empty list as well as for a single frame, so isLastFrame has to test for empty
    // itself.
    unsigned short lastFrameNumber() const { return frames.empty() ? 0 : (unsigned short)(frames.size() - 1); }
  };

  aSprite();
  aSprite(const aSprite& p_spr);
  virtual ~aSprite();

  void copyObjectState(const aSprite& p_spr);
  aSprite& operator=(const aSprite& p_spr);

  void addFrame(unsigned short p_delay, aImage* p_img, const aRect& p_imgRect);
  // A delay of 1 shows the frame for a single step.
  void addFrame(aImage* img, const aRect& imgRect) { addFrame(1, img, imgRect); }
  void clearFrames();
  void goFirstFrame();
  void goFrameByNumber(unsigned short p_number, unsigned short p_delay);
  bool goNextFrame();
  bool goPreviousFrame();
  bool isFirstFrame() const { return currentFrame == 0; }
  bool isLastFrame() const { return !isEmpty() && currentFrame == frameList->lastFrameNumber(); }
  bool isEmpty() const { return frameList->frames.empty(); }
  int getFrameCount() const { return frameList->frameCount(); }
  int getCurrentFrameNumber() const { return currentFrame; }
  // The ticks left before the next move, while getCurrentFrameDelay gives the frame's full delay.
  int getCurrentDelay() const { return currentDelay; }
  int getCurrentFrameDelay() const { return isEmpty() ? 0 : current().delay; }
  int getWidth() const { return isEmpty() ? 0 : current().imgRect.width; }
  int getHeight() const { return isEmpty() ? 0 : current().imgRect.height; }
  unsigned getColorAt(int x, int y);
  // The frame's rectangle of its image, for tests and the GUI.
  const FRAME* getCurrentFrame() const { return isEmpty() ? nullptr : &current(); }

  void drawf(D3DXVECTOR2& pos, unsigned color, D3DXVECTOR2* zoom, float angle, D3DXVECTOR2* vcenter);
  void drawf(float x, float y, unsigned color, D3DXVECTOR2* zoom, float angle, D3DXVECTOR2* vcenter) {
    // The other drawf takes its position by non-const reference, so it needs a variable.
    D3DXVECTOR2 pos(x, y);
    drawf(pos, color, zoom, angle, vcenter);
  }
  void draw(short x, short y, unsigned color, D3DXVECTOR2* zoom, float angle, D3DXVECTOR2* vcenter) {
    drawf(float(x), float(y), color, zoom, angle, vcenter);
  }

 protected:
  // Must not be called on an empty sprite: the index isn't checked.
  const FRAME& current() const { return frameList->frames[currentFrame]; }
  // Steps one frame forwards (+1) or backwards (-1) once the current delay has run out.
  bool step(int direction);
  // Leaves frameList null, so the caller must set another list at once, unless the sprite is being
  // destroyed.
  void releaseList();

  FRAMELIST* frameList;
  unsigned short currentFrame = 0;
  unsigned short currentDelay = 0;
};
