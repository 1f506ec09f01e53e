#pragma once
// The engine's one drawing service: the game window, the Direct3D-style object, device and
// sprite, display modes, the window/full-screen switch, the frame bracket with its
// statistics, and the drawing state every drawing class shares (blend mode, clip region,
// gamma multipliers, background colour).
#include <cstdint>
#include <string>
#include <vector>

#include "orvex/d3d/d3d8.h"
#include "orvex/kernel/a_application.h"
#include "orvex/kernel/a_time.h"
#include "orvex/kernel/a_types.h"

enum A_BLENDMODE { BLEND_NORMAL = 0, BLEND_ADD = 1 };

class aGraphServer : public aRoot, public aGraphServerBase {
 public:
  // Throws an int32_t failure code: 0x82000001 when the window or the Direct3D object
  // can't be made, 0x82000003 when the device can't, or the device's -2087. The sixth and
  // eighth arguments are unused; a null title means the application's name.
  aGraphServer(short width, short height, bool fullScreen, bool highQuality, const char* title, short, bool vSync,
               bool);
  ~aGraphServer() override;
  aGraphServer(const aGraphServer&) = delete;
  aGraphServer& operator=(const aGraphServer&) = delete;

  // The application's graph server, or null.
  static aGraphServer* GetInstance();

  bool beginScene();
  void endScene();
  void setBlendMode(A_BLENDMODE mode);
  A_BLENDMODE getBlendMode() const { return blendMode; }
  // Clips all later drawing to the rectangle (the part of it on the screen).
  void setClipRegion(const aRect& rect);
  aRect& getClipRegion() { return clipRegion; }
  void setGamma(float red, float green, float blue, float alpha);
  void setBgColor(unsigned int color) { bgColor = color; }
  void setFullscreen(bool on) override;
  bool getFullscreen() override { return fullScreen; }
  void setVSync(bool on);
  bool getVSync() override { return vSync; }
  unsigned short getScreenWidth() const { return screenWidth; }
  unsigned short getScreenHeight() const { return screenHeight; }
  unsigned short getWindowWidth() const { return windowWidth; }
  unsigned short getWindowHeight() const { return windowHeight; }
  float getFPS() const { return fpsCurr; }
  unsigned short getRefreshRate() override { return (unsigned short)refreshRate; }
  void setTextureFiltering(bool) {}
  bool CreateDirectDrawInterface() { return true; }
  void ReleaseDirectDrawInterface() override {}
  void releaseFonts() {}
  unsigned GetVideoMem() const { return 32000000u; }
  // Screenshots are not made by the frame loop; ReadBackBuffer serves tests and tools.
  void saveScreenShot(const std::string&, const std::string&) override {}
  IDirect3DDevice8* getDevice() const { return d3dDevice; }
  ID3DXSprite* getSprite() const { return sprite; }
  int getGammaA() const { return a; }
  int getGammaR() const { return r; }
  int getGammaG() const { return g; }
  int getGammaB() const { return b; }

  // The window procedure handed to the window layer: every message goes to the
  // application's MsgProc.
  static int32_t WndProc(platform::WindowRef window, unsigned int message, unsigned int wParam, long lParam);

  // Lays a window of the logical size out on the application's desktop: one pixel a unit
  // when it fits, else scaled down keeping the aspect; centred. Sets windowWidth and
  // windowHeight; `out` is the drawing area, right and bottom inclusive.
  void adjustWindowRect(unsigned short width, unsigned short height, RECT& out);

  short fpsMessX = 0, fpsMessY = 0;
  short maxFPS = 0;
  bool needDrawFps = false;
  bool sceneInRender = false;
  platform::WindowRef hWnd = nullptr;
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* d3dDevice = nullptr;
  D3DPRESENT_PARAMETERS d3dpp{};
  D3DDISPLAYMODE d3ddm_w{0, 0, 0, 0};
  A_BLENDMODE blendMode = BLEND_NORMAL;
  ID3DXSprite* sprite = nullptr;
  unsigned int bgColor = 0xFF000000u;
  unsigned int refreshRate = 0;
  aRect clipRegion;
  unsigned short screenWidth, screenHeight;
  unsigned short windowWidth = 0, windowHeight = 0;
  bool fullScreen, highQuality, vSync;
  bool noCacheFrames = false, needReload = false, textureFiltering = true;
  int32_t bit16_mode = -1, bit32_mode = -1;
  int32_t a = 255, r = 255, g = 255, b = 255;
  aTime timer;
  float fpsCurr = 0, fpsCount = 0;
  uint32_t framesCount = 0;

 private:
  void init_params();
  void create_objects();
  void reset_device();
  // The new parameters onto the device, then the window to the front.
  void applyParams();
  void readRefreshRate();
  void release();
  // Lets go of the application's pointer to this server.
  void unregister();
  // Releases what construction made, unregisters the server and throws the code.
  [[noreturn]] void fail(int32_t code);
  void log_mode(const char* label, D3DDISPLAYMODE& mode);
  // Sets the device viewport to the on-screen part of the rectangle.
  void applyClip(const aRect& rect);
  void wholeScreenClip();

  // The frame statistics (one graph server at a time, so one set for the process).
  bool firstFrame = true;
  float lastFrameTime = 0, timeSum = 0, lastStatsUpdate = 0;
  uint32_t frameCount = 0;
};
