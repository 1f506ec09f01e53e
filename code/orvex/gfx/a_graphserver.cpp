/*
 * Builds the window, the Direct3D object, the device and the sprite in that order, then brackets
 * each frame between beginScene() and endScene(). The constructor registers the server with the
 * application, which is where GetInstance() finds it; a failure on the way releases what was made
 * and throws. Later switches of full screen or vertical sync rebuild the present parameters and
 * reset the existing device. Blend mode, clip region and gamma live in fields that drawing code
 * shares, and beginScene() brings device and fields back into step.
 */
#include "orvex/gfx/a_graphserver.h"

#include <algorithm>

#include "orvex/gfx/a_anim.h"
#include "orvex/gfx/a_image.h"
#include "platform/p_gl.h"
#include "platform/p_macutils.h"
#include "platform/p_window.h"

namespace {

const char* const kDashes = "-----------------------------------------------------------------";
const int32_t kErrorNoD3D = int32_t(0x82000001u);
const int32_t kErrorNoDevice = int32_t(0x82000003u);
const int32_t kDriverError = -2087;

const char* errorText(HRESULT hr) { return platform::DXGetErrorString8(long(hr)); }

}  // namespace

aGraphServer* aGraphServer::GetInstance() {
  aApplication* app = aApplication::GetInstance();
  return app ? static_cast<aGraphServer*>(app->kernel_gs) : nullptr;
}

// Static, because the window layer takes a plain function. With no application object the message
// gets the platform's default handling.
int32_t aGraphServer::WndProc(platform::WindowRef window, unsigned int message, unsigned int wParam, long lParam) {
  aApplication* app = aApplication::GetInstance();
  return app ? app->MsgProc(window, message, wParam, lParam)
             : platform::DefWindowProc(window, message, wParam, lParam);
}

aGraphServer::aGraphServer(short width, short height, bool fullScreen_, bool highQuality_, const char* title, short,
                           bool vSync_, bool)
    : clipRegion(0, 0, (unsigned short)width, (unsigned short)height),
      screenWidth((unsigned short)width),
      screenHeight((unsigned short)height),
      fullScreen(fullScreen_),
      highQuality(highQuality_),
      vSync(vSync_) {
  aApplication* app = aApplication::GetInstance();
  // Registered before the window exists, so code that calls GetInstance() while the window is
  // being made already finds this server. fail() takes the pointer back.
  if (app)
    app->kernel_gs = this;
  else
    a_log("aGraphServer. Error, aApplication object not created!");

  std::string name = title ? title : (app ? app->appName : "");
  int x = 0, y = 0, w = screenWidth, h = screenHeight;
  if (fullScreen) {
    windowWidth = screenWidth;
    windowHeight = screenHeight;
  } else {
    RECT rc;
    adjustWindowRect(screenWidth, screenHeight, rc);
    x = rc.left;
    y = rc.top;
    // adjustWindowRect() gives inclusive edges, hence the + 1: left 100 and right 899 make a width
    // of 800.
    w = rc.right - rc.left + 1;
    h = rc.bottom - rc.top + 1;
  }
  if (!platform::MacCreateWindow(x, y, w, h, name.c_str(), WndProc, this, &hWnd) || !hWnd) {
    a_log("aGraphServer. Error create window (%s)", platform::windowError());
    fail(kErrorNoD3D);
  }
  platform::gl::showWindow(hWnd);
  platform::windows().bringToFront(hWnd);
  if (app) app->hwnd = hWnd;

  d3d = Direct3DCreate8(220);
  if (!d3d) {
    a_log("aGraphServer. Error create D3D object");
    fail(kErrorNoD3D);
  }

  _D3DADAPTER_IDENTIFIER8 id;
  if (d3d->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &id) == D3D_OK) {
    // The version is four 16-bit fields, highest first: 0x0001000200030004 prints as 1.2.3.4.
    uint64_t v = uint64_t(id.DriverVersion);
    a_log("%s", kDashes);
    a_log("Adapter: %s %d MB", id.Description, int(GetVideoMem() / (1024 * 1024)));
    a_log("Driver:  %s, version %u.%u.%u.%u", id.Driver, unsigned(v >> 48) & 0xFFFF, unsigned(v >> 32) & 0xFFFF,
          unsigned(v >> 16) & 0xFFFF, unsigned(v) & 0xFFFF);
    a_log("%s", kDashes);
  } else {
    a_log("aGraphServer. Error get default adapter identifier");
  }

  HRESULT hr = d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &d3ddm_w);
  if (hr == D3D_OK)
    log_mode("Detected  windowed  mode:", d3ddm_w);
  else
    a_log("aGraphServer. Get adapter mode failed (%s)", errorText(hr));

  // Finds the best full-screen mode of exactly the screen size for each of the two colour depths.
  // The highest refresh rate wins and a tie goes to the later entry: rates 60, 75, 75 at indexes
  // 3, 5, 8 select 8. An index left at -1 means that no such mode was found.
  uint32_t count = d3d->GetAdapterModeCount(D3DADAPTER_DEFAULT);
  uint32_t rate16 = 0, rate32 = 0;
  for (uint32_t i = 0; i < count; ++i) {
    D3DDISPLAYMODE m{0, 0, 0, 0};
    if (d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, int(i), &m) != D3D_OK) continue;
    if (m.Width != screenWidth || m.Height != screenHeight) continue;
    log_mode("Detected fullscreen mode:", m);
    if (m.Format == D3DFMT_R5G6B5 && (bit16_mode < 0 || m.RefreshRate >= rate16)) {
      bit16_mode = int32_t(i);
      rate16 = m.RefreshRate;
    }
    if (m.Format == D3DFMT_A8R8G8B8 && (bit32_mode < 0 || m.RefreshRate >= rate32)) {
      bit32_mode = int32_t(i);
      rate32 = m.RefreshRate;
    }
  }
  D3DDISPLAYMODE m{0, 0, 0, 0};
  if (bit16_mode >= 0 && d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, bit16_mode, &m) == D3D_OK)
    log_mode("Selected fullscreen 16 bit mode:", m);
  else
    a_log("aGraphServer. 16 bit fullscreen mode not found");
  if (bit32_mode >= 0 && d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, bit32_mode, &m) == D3D_OK)
    log_mode("Selected fullscreen 32 bit mode:", m);
  else
    a_log("aGraphServer. 32 bit fullscreen mode not found");

  // Needs the desktop format and both mode indexes, so it comes after the queries above.
  init_params();
  hr = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, 0, &d3dpp, &d3dDevice);
  if (hr != D3D_OK) {
    a_log("aGraphServer. Error create device object (%s)", errorText(hr));
    fail(hr == kDriverError ? kDriverError : kErrorNoDevice);
  }

  readRefreshRate();
  create_objects();
  CreateDirectDrawInterface();
}

aGraphServer::~aGraphServer() {
  release();
  unregister();
  // fpsCount is a sum of frame rate samples and framesCount the number of samples, not of frames.
  // With no sample yet the divisor is 1, which avoids dividing by zero.
  a_log("aGraphServer. Average fps %4.1f", double(fpsCount / float(framesCount ? framesCount : 1)));
}

void aGraphServer::unregister() {
  aApplication* app = aApplication::GetInstance();
  // Clears the pointer only while it still names this object, so a server registered later is left
  // in place.
  if (app && app->kernel_gs == this) app->kernel_gs = nullptr;
}

void aGraphServer::fail(int32_t code) {
  release();
  // No destructor runs for a constructor that throws: the application must not keep a
  // pointer to this object, or the error alert would ask a dead server about full screen.
  unregister();
  throw code;
}

void aGraphServer::log_mode(const char* label, D3DDISPLAYMODE& mode) {
  a_log("aGraphServer. %s %4ix%4i %3iHz %i", label, int(mode.Width), int(mode.Height), int(mode.RefreshRate),
        int(mode.Format));
}

// Fills the present parameters from the current flags. It touches neither window nor device, so a
// caller changes the flags first and then passes the result to CreateDevice() or Reset().
void aGraphServer::init_params() {
  d3dpp = D3DPRESENT_PARAMETERS{};
  if (fullScreen) {
    // Without high quality, or without a 32-bit mode, the 16-bit index is taken. If that is -1 as
    // well, the lookup is skipped and m keeps the screen size with the desktop's format.
    int32_t index = highQuality && bit32_mode >= 0 ? bit32_mode : bit16_mode;
    D3DDISPLAYMODE m{screenWidth, screenHeight, 0, d3ddm_w.Format};
    if (index >= 0 && d3d) d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, index, &m);
    d3dpp.BackBufferWidth = m.Width;
    d3dpp.BackBufferHeight = m.Height;
    d3dpp.BackBufferFormat = m.Format;
    d3dpp.BackBufferCount = 1;
    d3dpp.Flags = 0;
    d3dpp.hDeviceWindow = hWnd;
    d3dpp.SwapEffect = D3DSWAPEFFECT_FLIP;
  } else {
    d3dpp.BackBufferWidth = screenWidth;
    d3dpp.BackBufferHeight = screenHeight;
    d3dpp.BackBufferFormat = d3ddm_w.Format;
    d3dpp.SwapEffect = vSync ? D3DSWAPEFFECT_COPY_VSYNC : D3DSWAPEFFECT_COPY;
  }
  d3dpp.Windowed = fullScreen ? 0 : 1;
}

void aGraphServer::adjustWindowRect(unsigned short width, unsigned short height, RECT& out) {
  // The window manager's frame lies outside the drawing area and can't be measured before
  // the window exists: the drawing area alone is laid out.
  RECT desk = aApplication::desktopRect;
  // An empty desktop rectangle is replaced by the display's current mode or, if that can't be
  // read, by the requested size itself.
  if (desk.right - desk.left <= 0 || desk.bottom - desk.top <= 0) {
    platform::DisplayMode dm;
    desk = platform::display().currentMode(dm) ? RECT{0, 0, dm.width, dm.height} : RECT{0, 0, width, height};
  }
  int deskW = desk.right - desk.left, deskH = desk.bottom - desk.top;
  int w, h;
  IDirect3DDevice8::FitWindowSize(width, height, deskW, deskH, w, h);
  windowWidth = (unsigned short)w;
  windowHeight = (unsigned short)h;
  // Centres the area and keeps the edges inclusive: a width of 800 on a desktop from 0 to 1440
  // gives left 320 and right 1119.
  out.left = desk.left + (deskW - w) / 2;
  out.top = desk.top + (deskH - h) / 2;
  out.right = out.left + w - 1;
  out.bottom = out.top + h - 1;
}

void aGraphServer::create_objects() {
  if (!d3dDevice) return;
  HRESULT hr = D3DXCreateSprite(d3dDevice, &sprite);
  if (hr != D3D_OK) {
    // The server goes on without a sprite; the frame bracket and the image drawing test the
    // pointer for null.
    sprite = nullptr;
    a_log("aGraphServer. Sprite creation failed (%s)", errorText(hr));
  }
}

// Releases children before their makers: sprite, device, then the Direct3D object. Each pointer is
// cleared, so a second call does nothing and a half-built server can be released too.
void aGraphServer::release() {
  releaseFonts();
  if (sprite) sprite->Release();
  sprite = nullptr;
  if (d3dDevice) d3dDevice->Release();
  d3dDevice = nullptr;
  if (d3d) d3d->Release();
  d3d = nullptr;
}

void aGraphServer::applyClip(const aRect& rect) {
  if (!d3dDevice) return;
  // A rectangle reaching past the left or top edge would wrap in the viewport's unsigned
  // fields: only its on-screen part clips.
  int left = std::max<int>(rect.x, 0), top = std::max<int>(rect.y, 0);
  // The right edge comes from the original x, so cutting the left side also narrows the area: x
  // -10 with width 50 gives left 0 and right 40. A rectangle wholly off the left, x -60 with width
  // 50, ends as 0 wide instead of negative.
  int right = std::max(left, int(rect.x) + int(rect.width));
  int bottom = std::max(top, int(rect.y) + int(rect.height));
  _D3DVIEWPORT8 vp{uint32_t(left), uint32_t(top), uint32_t(right - left), uint32_t(bottom - top), 0.0f, 1.0f};
  d3dDevice->SetViewport(&vp);
}

void aGraphServer::wholeScreenClip() { setClipRegion(aRect(0, 0, screenWidth, screenHeight)); }

void aGraphServer::setClipRegion(const aRect& rect) {
  // Keeps the rectangle as requested, not the part cut to the screen, so that a caller can read
  // it, change it and later restore it exactly.
  clipRegion = rect;
  applyClip(rect);
}

void aGraphServer::setBlendMode(A_BLENDMODE mode) {
  // Saves device calls while sprites share a mode. This relies on the field matching the device,
  // which beginScene() re-establishes every frame.
  if (mode == blendMode) return;
  blendMode = mode;
  if (!d3dDevice) return;
  d3dDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  // Both modes weigh the new pixel by its alpha. Adding keeps the old pixel whole, while normal
  // blending keeps only the share the alpha leaves free.
  d3dDevice->SetRenderState(D3DRS_DESTBLEND, mode == BLEND_ADD ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
}

// Turns factors into integer multipliers where 255 leaves a colour unchanged; fractions are cut
// off, so 0.5 becomes 127. Nothing is sent to the device: the values take effect when a draw
// multiplies its colour by them.
void aGraphServer::setGamma(float red, float green, float blue, float alpha) {
  r = int32_t(red * 255.0f);
  g = int32_t(green * 255.0f);
  b = int32_t(blue * 255.0f);
  a = int32_t(alpha * 255.0f);
}

bool aGraphServer::beginScene() {
  if (sceneInRender) {
    a_log("aGraphServer::beginScene() - previous scene not finished");
    return false;
  }
  if (!d3dDevice) return false;
  // Clear() is limited to the viewport, so the clip is opened to the whole screen for it and the
  // caller's region is put back afterwards.
  aRect saved = clipRegion;
  wholeScreenClip();
  HRESULT hr;
  // A background colour of 0 means no clearing at all.
  if (bgColor != 0 && (hr = d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, bgColor, 1.0f, 0)) != D3D_OK)
    a_log("aGraphServer. Clear failed (%s)", errorText(hr));
  if ((hr = d3dDevice->BeginScene()) != D3D_OK) a_log("aGraphServer. BeginScene failed (%s)", errorText(hr));
  if (sprite && (hr = sprite->Begin()) != D3D_OK) a_log("aGraphServer. BeginSprite failed (%s)", errorText(hr));
  setClipRegion(saved);
  d3dDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  d3dDevice->SetRenderState(D3DRS_LIGHTING, 0);
  d3dDevice->SetRenderState(D3DRS_ZENABLE, 1);
  setGamma(1, 1, 1, 1);
  // Forced: the device's blend factors may have been changed behind the server's back.
  blendMode = BLEND_ADD;
  // The field was just set to the other mode, which gets this call past the early return and makes
  // it write both blend factors.
  setBlendMode(BLEND_NORMAL);
  textureFiltering = false;
  sceneInRender = true;
  return true;
}

void aGraphServer::endScene() {
  if (!sceneInRender) {
    a_log("aGraphServer::endScene() - scene not started");
    return;
  }
  // The cursor must not be cut by whatever clip the game drew with last. This also leaves the
  // whole screen as the clip region for the next frame.
  wholeScreenClip();
  setGamma(1, 1, 1, 1);
  // The game's own mouse cursor, over everything, in white and unscaled.
  aApplication* app = aApplication::GetInstance();
  int cx = 0, cy = 0;
  // Drawn before the sprite ends, since the image goes through that sprite.
  if (app && app->kernel_gfxCursor && app->kernel_is && app->kernel_is->gfxCursorPosition(cx, cy)) {
    setBlendMode(BLEND_NORMAL);
    app->kernel_gfxCursor->draw(short(cx), short(cy), 0xFFFFFFFFu, nullptr, 0, nullptr);
  }
  HRESULT hr;
  if (sprite && (hr = sprite->End()) != D3D_OK) a_log("aGraphServer. EndSprite failed (%s)", errorText(hr));
  if ((hr = d3dDevice->EndScene()) != D3D_OK) a_log("aGraphServer. EndScene failed (%s)", errorText(hr));
  if ((hr = d3dDevice->Present(nullptr, nullptr, nullptr, nullptr)) != D3D_OK)
    a_log("aGraphServer. Present failed (%s)", errorText(hr));

  float now = 0;
  // The first frame only starts the clock: now stays 0, and no time or frame is counted.
  if (firstFrame) {
    firstFrame = false;
    timer.start();
  } else {
    now = timer.getTimePeriodInSec();
    timeSum += now - lastFrameTime;
    frameCount += 1;
  }
  // Takes a frame rate sample once more than 0.3 s have passed since the last one: 20 frames over
  // a timeSum of 0.32 s give 62.5. The sample also feeds the average logged at the end.
  if (now - lastStatsUpdate > 0.3f) {
    fpsCurr = timeSum > 0 ? float(frameCount) / timeSum : 0.0f;
    fpsCount += fpsCurr;
    framesCount += 1;
    lastStatsUpdate = now;
    timeSum = 0;
    frameCount = 0;
  }
  // Waits out the rest of the frame's share: at maxFPS 50 a share is 20 ms, so after 12 ms about 8
  // remain. A maxFPS of 0 or less means no limit.
  if (maxFPS > 0 && 1.0f / float(maxFPS) > now - lastFrameTime) {
    unsigned ms = unsigned((1.0f / float(maxFPS) - (now - lastFrameTime)) * 1000.0f);
    timer.wait(ms);
    // The requested wait is added instead of reading the clock again, so the next frame is
    // measured from the planned end of this one.
    now += float(ms) / 1000.0f;
  }
  lastFrameTime = now;
  sceneInRender = false;
}

// Textures are made in the managed pool, which in Direct3D survives a reset, so they are released
// and reloaded only when needReload asks for it. The sprite depends on the device and is always
// released before the reset and made again after it.
void aGraphServer::reset_device() {
  if (needReload) aImage::releaseAllTextures();
  if (sprite) sprite->Release();
  sprite = nullptr;
  HRESULT hr = d3dDevice ? d3dDevice->Reset(&d3dpp) : -1;
  if (hr != D3D_OK) a_log("aGraphServer. Device reset failed (%s)", errorText(hr));
  // The reset puts the viewport back to its default, so field and device are brought together
  // again before the clear, which then covers the whole screen.
  wholeScreenClip();
  if (d3dDevice) d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  create_objects();
  if (needReload) aImage::reloadAllTextures();
  needReload = false;
  readRefreshRate();
}

// If the query fails, the rate read earlier stays.
void aGraphServer::readRefreshRate() {
  D3DDISPLAYMODE now{0, 0, 0, 0};
  if (d3d && d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &now) == D3D_OK) refreshRate = now.RefreshRate;
}

void aGraphServer::applyParams() {
  init_params();
  reset_device();
  platform::gl::showWindow(hWnd);
  platform::windows().bringToFront(hWnd);
}

void aGraphServer::setFullscreen(bool on) {
  // Returning early matters, because going on would reset the device.
  if (fullScreen == on) return;
  fullScreen = on;
  if (on) {
    windowWidth = screenWidth;
    windowHeight = screenHeight;
  } else {
    RECT rc;
    adjustWindowRect(screenWidth, screenHeight, rc);
    // The window is placed before the device reset, with the same inclusive edges as in the
    // constructor.
    platform::gl::placeWindow(hWnd, rc.left, rc.top, rc.right - rc.left + 1, rc.bottom - rc.top + 1);
  }
  applyParams();
}

void aGraphServer::setVSync(bool on) {
  if (vSync == on) return;
  // init_params() reads this flag only for a window, where it chooses between the two copy
  // effects.
  vSync = on;
  applyParams();
}
