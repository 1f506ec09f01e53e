/*
 * Plays Direct3D 8 state and draw calls into a fixed-function OpenGL context. Draw calls without
 * normals or specular colour copy their vertices into one batch, and successive primitive lists of
 * the same GL mode extend it. GL state changes flush the batch first, so queued vertices are drawn
 * under the state they were issued with. Caches of render states, texture and scissor drop
 * repeated settings, which keeps the batch growing; forgetState voids them. Reset has to succeed
 * before drawing, since it creates the context and the transform from logical units to drawable
 * pixels.
 */
#include "orvex/d3d/idirect3ddevice8.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/d3d/idirect3dindexbuffer8.h"
#include "orvex/d3d/idirect3dtexture8.h"
#include "orvex/d3d/idirect3dvertexbuffer8.h"
#include "platform/p_window.h"

// One lock for all devices, because the current GL context is switched under it. It must be
// recursive: SetRenderState holds it while flushBatch takes it again.
std::recursive_mutex IDirect3DDevice8::g_critical_region;

namespace {

// Full screen belongs to the process: the first full-screen reset switches, the first
// windowed reset after it switches back.
bool g_fullScreen = false;

// A rectangle of logical units as GL pixels: x, y counted from the bottom row.
struct PixelBox {
  int x, y, width, height;
};

// Rounds each edge by itself rather than the size, so two boxes that share a logical edge share
// the pixel edge too. GL counts upward: a bottom edge at pixel row 450 of a drawable 600 high
// gives y = 150. Reversed edges give size 0, as GL refuses negative sizes for viewport and
// scissor.
PixelBox toPixels(const platform::ScreenTransform& t, double left, double top, double right, double bottom) {
  auto px = [&](double lx) { return long(std::lround(t.toDrawableX(float(lx)))); };
  auto py = [&](double ly) { return long(std::lround(t.toDrawableY(float(ly)))); };
  long x0 = px(left), x1 = px(right), y0 = py(top), y1 = py(bottom);
  return {int(x0), int(t.drawableHeight - y1), int(std::max(0L, x1 - x0)), int(std::max(0L, y1 - y0))};
}

void setEnabled(GLenum cap, uint32_t value) {
  if (value)
    glEnable(cap);
  else
    glDisable(cap);
}

// The GL blend factor of a D3D blend value; 0 when unsupported.
GLenum blendFactor(uint32_t value) {
  switch (value) {
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    default: return 0;
  }
}

// Primitive lists join the batch: the vertices of two lists drawn one after the other are
// the list of both. Strips, fans and line strips go out on their own.
bool isList(uint32_t glMode) {
  return glMode == GL_POINTS || glMode == GL_LINES || glMode == GL_TRIANGLES || glMode == GL_QUADS;
}

// Reorders to the red, green, blue, alpha bytes that glColor4ubv and glColorPointer read:
// 0x80FF4020 becomes FF, 40, 20, 80.
void unpackColor(uint32_t c, uint8_t out[4]) {
  out[0] = uint8_t(c >> 16);
  out[1] = uint8_t(c >> 8);
  out[2] = uint8_t(c);
  out[3] = uint8_t(c >> 24);
}

// The GL combiner source of a D3D texture argument; 0 when unsupported.
GLenum combinerSource(uint32_t value) {
  switch (value) {
    case D3DTA_DIFFUSE: return GL_PRIMARY_COLOR;
    case D3DTA_CURRENT: return GL_PREVIOUS;
    case D3DTA_TEXTURE: return GL_TEXTURE;
    case D3DTA_TFACTOR: return GL_CONSTANT;
    default: return 0;
  }
}

}  // namespace

// For callers that issue GL calls of their own while they hold the region. The context is made
// current before forgetState, because that flushes the batch and disables arrays in it. The caches
// are void afterwards, so whatever the caller changes in GL, the device sends its own state again.
IDirect3DDevice8::Region::Region(const IDirect3DDevice8* device) {
  g_critical_region.lock();
  platform::gl::makeCurrent(device->m_window, device->m_context);
  // Devices are made by new, never const: the region is const only to its callers.
  const_cast<IDirect3DDevice8*>(device)->forgetState();
}

IDirect3DDevice8::Region::~Region() { g_critical_region.unlock(); }

// The device's own guard: same mutex and context as Region, but the caches stay valid, so code
// under it must keep them in step with the GL calls it makes.
IDirect3DDevice8::Lock::Lock(const IDirect3DDevice8* device) {
  g_critical_region.lock();
  platform::gl::makeCurrent(device->m_window, device->m_context);
}

IDirect3DDevice8::Lock::~Lock() { g_critical_region.unlock(); }

IDirect3DDevice8::IDirect3DDevice8() : m_viewport{0, 0, 0, 0, 0, 0}, m_texture_target(GL_TEXTURE_RECTANGLE_ARB) {
  const char* batching = std::getenv("ORVEX_BATCHING");
  // Batching is on unless the variable is exactly "0"; unset, empty or another text leaves it on.
  m_batching = !(batching && std::strcmp(batching, "0") == 0);
  m_stencil_fail = m_stencil_zfail = m_stencil_pass = GL_KEEP;
  m_stencil_func = GL_ALWAYS;
  m_alpha_func = GL_ALWAYS;
  m_src_blend = GL_SRC_ALPHA;
  m_dst_blend = GL_ONE_MINUS_SRC_ALPHA;
  m_tex_colorarg1 = m_tex_alphaarg1 = GL_TEXTURE;
  m_tex_colorarg2 = m_tex_alphaarg2 = GL_PRIMARY_COLOR;
}

IDirect3DDevice8::~IDirect3DDevice8() {
  // Not made current: the window may be gone already.
  std::lock_guard<std::recursive_mutex> lock(g_critical_region);
  // Vertices still waiting in the batch are dropped, not drawn.
  platform::gl::deleteContext(m_context);
}

HRESULT IDirect3DDevice8::Release() {
  if (--m_refs == 0) delete this;
  return D3D_OK;
}

void IDirect3DDevice8::FitWindowSize(int backWidth, int backHeight, int displayWidth, int displayHeight, int& width,
                                     int& height) {
  width = backWidth;
  height = backHeight;
  if (backWidth <= 0 || backHeight <= 0 || displayWidth <= 0 || displayHeight <= 0) return;
  // The smaller ratio is used for both sides, so the shape is kept: 800x600 on a 1280x480 display
  // gives min(1.6, 0.8) = 0.8 and a window of 640x480. A display with room to spare never enlarges
  // the window.
  float scale = std::min(float(displayWidth) / float(backWidth), float(displayHeight) / float(backHeight));
  if (scale >= 1.0f) return;
  width = int(float(backWidth) * scale);
  height = int(float(backHeight) * scale);
}

// Settles the window and screen mode first, then creates the context if there is none yet, and
// computes the transform last, when the drawable has its final size. Later resets keep the
// context. Returns -1 without parameters or a window, -2 when no context can be made.
HRESULT IDirect3DDevice8::Reset(D3DPRESENT_PARAMETERS* params) {
  if (!params) return -1;
  // A missing window is filled in from the last reset, and the caller's structure is changed to
  // say so.
  if (m_window && !params->hDeviceWindow) params->hDeviceWindow = m_window;
  platform::WindowRef window = params->hDeviceWindow;
  if (!window) return -1;
  // Only the low byte of Windowed counts: a value of 0x100 reads as full screen.
  bool windowed = (params->Windowed & 0xFF) != 0;

  if (windowed && g_fullScreen) {
    platform::gl::setFullscreen(window, false);
    g_fullScreen = false;
  } else if (!windowed && !g_fullScreen && platform::gl::setFullscreen(window, true)) {
    g_fullScreen = true;
  }

  m_width = int32_t(params->BackBufferWidth);
  m_height = int32_t(params->BackBufferHeight);
  if (windowed) {
    // The window takes the logical size, shrunk to fit a smaller display; the transform
    // then scales the whole logical screen into it.
    platform::DisplayMode dm;
    // With no display mode known, the zeros make FitWindowSize keep the full logical size, and the
    // window goes to 0, 0.
    if (!platform::display().currentMode(dm)) dm.width = dm.height = 0;
    int w, h;
    FitWindowSize(m_width, m_height, dm.width, dm.height, w, h);
    if (w > 0 && h > 0) {
      // Centres the window: 800 wide on a display 1024 wide gives x = 112.
      int x = dm.width > 0 ? (dm.width - w) / 2 : 0;
      int y = dm.height > 0 ? (dm.height - h) / 2 : 0;
      platform::gl::placeWindow(window, x, y, w, h);
    }
  }
  platform::windows().bringToFront(window);

  if (!m_context) {
    m_context = platform::gl::createContext(window);
    if (!m_context) return -2;
    // Must be set before the Lock below, which makes the context current on m_window.
    m_window = window;
    Lock lock(this);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    // Cleared and swapped at once, so that the window shows black rather than undefined contents
    // until the first frame.
    glClear(GL_COLOR_BUFFER_BIT);
    platform::gl::swapBuffers(m_window);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_TEXTURE_2D);
    glEnable(m_texture_target);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The members have to repeat what GL is told here, because a later change of one blend factor
    // or of the alpha reference sends its stored partner along.
    m_src_blend = GL_SRC_ALPHA;
    m_dst_blend = GL_ONE_MINUS_SRC_ALPHA;
    glBlendFunc(m_src_blend, m_dst_blend);
    m_alpha_func = GL_ALWAYS;
    m_alpha_ref = 0;
    glAlphaFunc(m_alpha_func, m_alpha_ref);
  }
  m_window = window;
  forgetState();
  // A new size (full screen, a fitted window) must reach viewport, projection and
  // scissor, or part of the logical screen would be cropped.
  updateTransform(true);
  return D3D_OK;
}

// Without force this returns early while both sizes are unchanged, so BeginScene can call it every
// frame. A drawable without area, or no usable logical size, keeps the previous transform.
void IDirect3DDevice8::updateTransform(bool force) {
  platform::Size ds = platform::gl::drawableSize(m_window);
  platform::ScreenTransform t;
  // Until a reset gives a positive logical size, the drawable's own size stands in for it.
  t.logicalWidth = m_width > 0 ? m_width : ds.width;
  t.logicalHeight = m_height > 0 ? m_height : ds.height;
  t.drawableWidth = ds.width;
  t.drawableHeight = ds.height;
  if (t.logicalWidth <= 0 || t.logicalHeight <= 0 || t.drawableWidth <= 0 || t.drawableHeight <= 0) return;
  if (!force && t.logicalWidth == m_transform.logicalWidth && t.logicalHeight == m_transform.logicalHeight &&
      t.drawableWidth == m_transform.drawableWidth && t.drawableHeight == m_transform.drawableHeight)
    return;
  Lock lock(this);
  // Queued vertices belong to the old projection and viewport, so they are drawn before
  // m_transform is replaced.
  flushBatch();
  m_transform = t;
  m_windowRect = {0, 0, int16_t(ds.height), int16_t(ds.width)};
  platform::setScreenTransform(t);
  applyViewport();
  loadProjection();
  if (m_viewport_set) applyScissor();
}

void IDirect3DDevice8::applyViewport() const {
  PixelBox b = toPixels(m_transform, 0, 0, m_transform.logicalWidth, m_transform.logicalHeight);
  glViewport(b.x, b.y, b.width, b.height);
}

// The Direct3D viewport only clips here: it becomes a scissor box, while projection and GL
// viewport still cover the whole logical screen. Vertices are therefore not shifted or scaled by
// it. The sums are taken in double because X + Width could wrap in 32 bits.
void IDirect3DDevice8::applyScissor() const {
  PixelBox b = toPixels(m_transform, m_viewport.X, m_viewport.Y, double(m_viewport.X) + m_viewport.Width,
                        double(m_viewport.Y) + m_viewport.Height);
  glScissor(b.x, b.y, b.width, b.height);
  glEnable(GL_SCISSOR_TEST);
}

void IDirect3DDevice8::loadProjection() const {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Top and bottom are swapped against GL's habit, so 0, 0 is the top-left corner and y grows
  // downward, as the callers' coordinates do.
  glOrtho(0, m_transform.logicalWidth, m_transform.logicalHeight, 0, -5000, 5000);
}

HRESULT IDirect3DDevice8::Present(const void*, const void*, platform::WindowRef, const void*) {
  Lock lock(this);
  // The last batch of the frame is still in memory, and without this it would miss the frame being
  // shown.
  flushBatch();
  platform::gl::swapBuffers(m_window);
  return D3D_OK;
}

HRESULT IDirect3DDevice8::BeginScene() {
  // Picks up a window whose drawable changed size since the last frame.
  updateTransform();
  return D3D_OK;
}

// Clears the whole logical screen whatever rectangles are passed, since those parameters are not
// used. Clears of depth and stencil go through the same final glClear as colour, so they are
// limited to the logical screen only when colour is cleared too and bars are possible.
HRESULT IDirect3DDevice8::Clear(uint32_t, const D3DRECT*, uint32_t flags, uint32_t color, float z, uint32_t stencil) {
  GLbitfield mask = 0;
  if (flags & D3DCLEAR_TARGET) mask |= GL_COLOR_BUFFER_BIT;
  if (flags & D3DCLEAR_ZBUFFER) mask |= GL_DEPTH_BUFFER_BIT;
  if (flags & D3DCLEAR_STENCIL) mask |= GL_STENCIL_BUFFER_BIT;
  if (!mask) return D3D_OK;
  Lock lock(this);
  flushBatch();
  // glClear obeys the scissor, so the viewport's box must be off here and is put back at the end.
  glDisable(GL_SCISSOR_TEST);
  bool bars = m_transform.drawableWidth != m_transform.logicalWidth ||
              m_transform.drawableHeight != m_transform.logicalHeight;
  if (bars && (mask & GL_COLOR_BUFFER_BIT)) {
    // Letterbox bars stay black; the colour fills the logical screen only.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    PixelBox b = toPixels(m_transform, 0, 0, m_transform.logicalWidth, m_transform.logicalHeight);
    glScissor(b.x, b.y, b.width, b.height);
    glEnable(GL_SCISSOR_TEST);
  }
  D3DXCOLOR c;
  c = color;
  glClearColor(c.r, c.g, c.b, c.a);
  glClearDepth(z);
  glClearStencil(GLint(stencil));
  glClear(mask);
  glDisable(GL_SCISSOR_TEST);
  if (m_viewport_set) applyScissor();
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetStreamSource(uint32_t, IDirect3DVertexBuffer8* buffer, uint32_t stride) {
  // No flush is needed for a new buffer, stride, format or index buffer: draws copy their vertices
  // into the batch at once, so queued ones no longer depend on these settings.
  m_vertex_buffer = buffer;
  m_vertex_size = stride;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetVertexShader(uint32_t fvf) {
  m_fvf = fvf;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetIndices(IDirect3DIndexBuffer8* buffer, uint32_t baseVertexIndex) {
  m_index_buffer = buffer;
  m_starting_index = baseVertexIndex;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetRenderState(_D3DRENDERSTATETYPE state, uint32_t value) {
  Lock lock(this);
  const bool cached = state < kCachedStates;
  // A repeated value returns before the flush, which is what lets draws on either side share a
  // batch. The shortcut holds only while the cache matches GL; forgetState clears the known flags.
  // States from kCachedStates upward take the full path every time.
  if (cached && m_batching && m_render_state_known[state] && m_render_state[state] == value) return D3D_OK;
  flushBatch();
  if (cached) {
    m_render_state[state] = value;
    m_render_state_known[state] = true;
  }
  switch (state) {
    case D3DRS_ZENABLE: setEnabled(GL_DEPTH_TEST, value); break;
    case D3DRS_ZWRITEENABLE: glDepthMask((value & 0xFF) ? GL_TRUE : GL_FALSE); break;
    case D3DRS_ALPHATESTENABLE: setEnabled(GL_ALPHA_TEST, value); break;
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND: {
      GLenum f = blendFactor(value);
      // GL sets both factors in one call, so the untouched one is sent again from its member; an
      // unsupported value leaves the old factor in place.
      if (f) (state == D3DRS_SRCBLEND ? m_src_blend : m_dst_blend) = f;
      glBlendFunc(m_src_blend, m_dst_blend);
      break;
    }
    case D3DRS_CULLMODE:
      if (value == D3DCULL_NONE) glDisable(GL_CULL_FACE);
      break;
    case D3DRS_ALPHAREF:
      // Direct3D gives the reference as 0..255, GL takes 0..1: 128 becomes about 0.502.
      m_alpha_ref = float(value) / 255.0f;
      glAlphaFunc(m_alpha_func, m_alpha_ref);
      break;
    case D3DRS_ALPHAFUNC:
      if (value == D3DCMP_GREATER) m_alpha_func = GL_GREATER;
      glAlphaFunc(m_alpha_func, m_alpha_ref);
      break;
    case D3DRS_DITHERENABLE: setEnabled(GL_DITHER, value); break;
    case D3DRS_ALPHABLENDENABLE: setEnabled(GL_BLEND, value); break;
    case D3DRS_STENCILENABLE: setEnabled(GL_STENCIL_TEST, value); break;
    case D3DRS_STENCILPASS:
      if (value == D3DSTENCILOP_REPLACE) m_stencil_pass = GL_REPLACE;
      if (value == D3DSTENCILOP_KEEP) m_stencil_pass = GL_KEEP;
      glStencilOp(m_stencil_fail, m_stencil_zfail, m_stencil_pass);
      break;
    case D3DRS_STENCILFUNC:
      if (value == D3DCMP_ALWAYS) m_stencil_func = GL_ALWAYS;
      if (value == D3DCMP_LESS) m_stencil_func = GL_LESS;
      glStencilFunc(m_stencil_func, m_stencil_ref, m_stencil_mask);
      break;
    case D3DRS_STENCILREF:
      m_stencil_ref = int32_t(value);
      glStencilFunc(m_stencil_func, m_stencil_ref, m_stencil_mask);
      break;
    case D3DRS_LIGHTING: setEnabled(GL_LIGHTING, value); break;
    case D3DRS_LOCALVIEWER: glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, value ? 1 : 0); break;
    case D3DRS_NORMALIZENORMALS:
      setEnabled(GL_NORMALIZE, value);
      setEnabled(GL_RESCALE_NORMAL, value);
      break;
    case D3DRS_COLORWRITEENABLE:
      // Bits 1, 2, 4 and 8 are red, green, blue and alpha: 7 writes colour and leaves the stored
      // alpha alone.
      glColorMask((value & 1) != 0, (value & 2) != 0, (value & 4) != 0, (value & 8) != 0);
      break;
    default: break;
  }
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTextureStageState(uint32_t, _D3DTEXTURESTAGESTATETYPE type, uint32_t value) {
  GLenum source = combinerSource(value);
  switch (type) {
    case D3DTSS_COLORARG1: if (source) m_tex_colorarg1 = source; break;
    case D3DTSS_COLORARG2: if (source) m_tex_colorarg2 = source; break;
    case D3DTSS_ALPHAARG1: if (source) m_tex_alphaarg1 = source; break;
    case D3DTSS_ALPHAARG2: if (source) m_tex_alphaarg2 = source; break;
    case D3DTSS_ADDRESSU:
    case D3DTSS_ADDRESSV:
      // Rectangle textures only clamp: repeat is refused by GL and so left alone.
      if (value == D3DTADDRESS_CLAMP) {
        Lock lock(this);
        // GL keeps the wrap mode in the texture bound at this moment, so the setting belongs after
        // SetTexture, and queued vertices that sample that texture go out first.
        flushBatch();
        glTexParameteri(m_texture_target, type == D3DTSS_ADDRESSU ? GL_TEXTURE_WRAP_S : GL_TEXTURE_WRAP_T,
                        GL_CLAMP_TO_EDGE);
      }
      break;
    default: break;
  }
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetViewport(const _D3DVIEWPORT8* viewport) {
  if (!viewport) return -1;
  Lock lock(this);
  const _D3DVIEWPORT8& v = *viewport;
  const bool same = v.X == m_viewport.X && v.Y == m_viewport.Y && v.Width == m_viewport.Width &&
                    v.Height == m_viewport.Height;
  // The depth range is not compared, as the scissor does not use it; it is still stored.
  // m_scissor_known is required because raw GL may have moved the box since.
  if (same && m_batching && m_viewport_set && m_scissor_known) {
    m_viewport = v;
    return D3D_OK;
  }
  flushBatch();
  m_viewport = v;
  m_viewport_set = true;
  applyScissor();
  m_scissor_known = true;
  return D3D_OK;
}

// Vertices needed for a number of primitives, or -1 for an unknown type, in which case glMode is
// not written. The first primitive takes `first` vertices and each one after it `further`: four
// triangles need 3 + 3 * 3 = 12 as a list but 3 + 3 * 1 = 6 as a strip. The 64-bit result holds
// the largest 32-bit count.
int64_t IDirect3DDevice8::VertexCount(uint32_t type, uint32_t count, uint32_t* glMode) {
  struct Kind {
    GLenum mode;
    int64_t first, further;
  };
  static const Kind kinds[] = {{GL_POINTS, 1, 1},     {GL_LINES, 2, 2},          {GL_LINE_STRIP, 2, 1},
                               {GL_TRIANGLES, 3, 3},  {GL_TRIANGLE_STRIP, 3, 1}, {GL_TRIANGLE_FAN, 3, 1}};
  if (type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN) return -1;
  // The table follows the order of the D3DPT values, which start at 1.
  const Kind& k = kinds[type - 1];
  if (glMode) *glMode = k.mode;
  return count == 0 ? 0 : k.first + int64_t(count - 1) * k.further;
}

// Bytes of one packed vertex record: position with rhw, diffuse and one texture pair make 16 + 4 +
// 8 = 28. The sizes and their order must agree with how emitVertex, appendVertex and
// takeAttributes step through a record.
uint32_t IDirect3DDevice8::VertexSize(uint32_t fvf) {
  uint32_t size = 0;
  if (fvf & D3DFVF_XYZRHW)
    size += 16;
  else if (fvf & D3DFVF_XYZ)
    size += 12;
  if (fvf & D3DFVF_NORMAL) size += 12;
  if (fvf & D3DFVF_DIFFUSE) size += 4;
  if (fvf & D3DFVF_SPECULAR) size += 4;
  if (fvf & D3DFVF_TEX1) size += 8;
  return size;
}

// Sends one record in immediate mode, so it has to run between glBegin and glEnd. The position is
// read first but sent last: glVertex completes the vertex with the normal, colour and coordinates
// current at that time.
void IDirect3DDevice8::emitVertex(const uint8_t* p) {
  float pos[4] = {0, 0, 0, 1};
  bool rhw = (m_fvf & D3DFVF_XYZRHW) != 0;
  bool xyz = rhw || (m_fvf & D3DFVF_XYZ);
  if (xyz) {
    std::memcpy(pos, p, rhw ? 16 : 12);
    p += rhw ? 16 : 12;
  }
  if (m_fvf & D3DFVF_NORMAL) {
    float n[3];
    std::memcpy(n, p, sizeof n);
    glNormal3fv(n);
    p += 12;
  }
  if (m_fvf & D3DFVF_DIFFUSE) {
    uint32_t c;
    std::memcpy(&c, p, 4);
    unpackColor(c, m_current_color);
    glColor4ubv(m_current_color);
    p += 4;
  }
  if (m_fvf & D3DFVF_SPECULAR) {
    uint32_t c;
    std::memcpy(&c, p, 4);
    // A specular colour of 0 leaves the material as the previous vertex set it.
    if (c) {
      D3DXCOLOR f;
      f = c;
      const float s[4] = {f.r, f.g, f.b, f.a};
      glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, s);
    }
    p += 4;
  }
  if (m_fvf & D3DFVF_TEX1) {
    float uv[2];
    std::memcpy(uv, p, sizeof uv);
    // Rectangle textures are addressed in texels, not 0..1: u = 0.5 on a texture 256 wide becomes
    // 128. The size is the one remembered by SetTexture.
    m_current_uv[0] = uv[0] * float(m_current_tex_width);
    m_current_uv[1] = uv[1] * float(m_current_tex_height);
    glTexCoord2fv(m_current_uv);
  }
  if (rhw)
    glVertex4fv(pos);
  else if (xyz)
    glVertex3fv(pos);
}

// Expects p just past the position and a format without normal or specular, which drawVertices has
// sorted out before. An attribute the format lacks keeps its last value, as in immediate mode.
void IDirect3DDevice8::takeAttributes(const uint8_t* p) {
  if (m_fvf & D3DFVF_DIFFUSE) {
    uint32_t c;
    std::memcpy(&c, p, 4);
    unpackColor(c, m_current_color);
    p += 4;
  }
  if (m_fvf & D3DFVF_TEX1) {
    float uv[2];
    std::memcpy(uv, p, sizeof uv);
    m_current_uv[0] = uv[0] * float(m_current_tex_width);
    m_current_uv[1] = uv[1] * float(m_current_tex_height);
  }
}

// Fills one batch entry from a record that has a position; without rhw, w stays 1. Colour and
// coordinates come from the current values, so vertices without them inherit those of earlier
// draws.
void IDirect3DDevice8::appendVertex(const uint8_t* p, BatchVertex& v) {
  const bool rhw = (m_fvf & D3DFVF_XYZRHW) != 0;
  float pos[4] = {0, 0, 0, 1};
  std::memcpy(pos, p, rhw ? 16 : 12);
  takeAttributes(p + (rhw ? 16 : 12));
  v.x = pos[0];
  v.y = pos[1];
  v.z = pos[2];
  v.w = pos[3];
  v.u = m_current_uv[0];
  v.v = m_current_uv[1];
  std::memcpy(v.color, m_current_color, 4);
}

// Makes room for count more vertices and returns the first. The pointer is good only until the
// batch grows again, so callers fill the entries at once and then call drawAdded. A batch of
// another mode is flushed first, and so is one that is not a list, since joining two strips would
// draw triangles between them.
IDirect3DDevice8::BatchVertex* IDirect3DDevice8::reserveBatch(uint32_t glMode, size_t count) {
  if (!m_batch.empty() && (m_batch_mode != glMode || !isList(glMode))) flushBatch();
  m_batch_mode = glMode;
  const size_t at = m_batch.size();
  m_batch.resize(at + count);
  return m_batch.data() + at;
}

void IDirect3DDevice8::drawAdded() {
  if (!m_batching || !isList(m_batch_mode)) flushBatch();
}

// Puts matrices and client arrays in place once, and again after forgetState. Raw GL may have
// replaced them in between.
void IDirect3DDevice8::prepareDraw() {
  if (m_state_known) return;
  // Pretransformed and transformed vertices both land on the logical screen: the device's
  // own projection, no model transform.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  loadProjection();
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  m_state_known = true;
}

// Draws the queued vertices in one call and empties the batch. It must come before a change to GL
// state those vertices depend on. The array pointers lead straight into m_batch, which is why they
// are set anew each time: the vector may have moved. glDrawArrays has read the memory when it
// returns, so clearing afterwards is fine.
void IDirect3DDevice8::flushBatch() {
  if (m_batch.empty()) return;
  Lock lock(this);
  prepareDraw();
  const BatchVertex* v = m_batch.data();
  glVertexPointer(4, GL_FLOAT, sizeof(BatchVertex), &v->x);
  glTexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), &v->u);
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(BatchVertex), v->color);
  glDrawArrays(m_batch_mode, 0, GLsizei(m_batch.size()));
  ++m_gl_draws;
  if (m_recorder) recordTriangles();
  // The capacity stays: a steady frame allocates nothing.
  m_batch.clear();
}

// Appends the batch's triangles to the recorder, four floats per vertex. A quad 0 1 2 3 becomes 0
// 1 2 and 0 2 3. Strip triangles keep their index order, so their winding alternates. Writing i +
// 2 < n instead of n - 2 avoids unsigned wrap on short batches, and an incomplete last primitive
// is left out.
void IDirect3DDevice8::recordTriangles() const {
  auto put = [this](size_t i) {
    const BatchVertex& v = m_batch[i];
    m_recorder->insert(m_recorder->end(), {v.x, v.y, v.z, v.w});
  };
  const size_t n = m_batch.size();
  switch (m_batch_mode) {
    case GL_TRIANGLES:
      for (size_t i = 0; i + 2 < n; i += 3)
        for (size_t k : {i, i + 1, i + 2}) put(k);
      break;
    case GL_QUADS:
      for (size_t i = 0; i + 3 < n; i += 4)
        for (size_t k : {i, i + 1, i + 2, i, i + 2, i + 3}) put(k);
      break;
    case GL_TRIANGLE_FAN:
      for (size_t i = 1; i + 1 < n; ++i)
        for (size_t k : {size_t(0), i, i + 1}) put(k);
      break;
    case GL_TRIANGLE_STRIP:
      for (size_t i = 0; i + 2 < n; ++i)
        for (size_t k : {i, i + 1, i + 2}) put(k);
      break;
    default:
      break;  // lines and points fill next to nothing
  }
}

void IDirect3DDevice8::Flush() {
  Lock lock(this);
  flushBatch();
}

void IDirect3DDevice8::SetBatching(bool on) {
  Lock lock(this);
  // Flushed before the switch, since with batching off nothing may stay queued after a draw.
  flushBatch();
  m_batching = on;
}

void IDirect3DDevice8::forgetState() {
  // Has to precede the disabling below: the queued vertices still need the arrays and the present
  // state.
  flushBatch();
  if (m_state_known) {
    // Raw GL that follows finds no array of the batch's enabled, as GL starts.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
  }
  m_state_known = false;
  m_texture_known = false;
  m_scissor_known = false;
  std::fill(std::begin(m_render_state_known), std::end(m_render_state_known), false);
}

void IDirect3DDevice8::bindTexture(uint32_t name, bool enabled) {
  // Same texture and same switch: no GL call and no flush, so sprites from one texture collect in
  // one batch. After this line at least one of the two may differ, and only what differs or is
  // unknown is sent.
  if (m_batching && m_texture_known && m_bound_texture == name && m_texture_enabled == enabled) return;
  flushBatch();
  if (!m_batching || !m_texture_known || m_bound_texture != name) glBindTexture(m_texture_target, name);
  if (!m_batching || !m_texture_known || m_texture_enabled != enabled) {
    if (enabled)
      glEnable(m_texture_target);
    else
      glDisable(m_texture_target);
  }
  m_bound_texture = name;
  m_texture_enabled = enabled;
  m_texture_known = true;
}

// Shared path of both vertex draws; record(i) returns the address of the i-th vertex record, so
// indexed and plain data look alike here. The caller holds the Lock and has checked that all n
// records can be read.
template <class Record>
void IDirect3DDevice8::drawVertices(uint32_t glMode, int64_t n, Record record) {
  const bool xyz = (m_fvf & (D3DFVF_XYZRHW | D3DFVF_XYZ)) != 0;
  if (m_fvf & (D3DFVF_NORMAL | D3DFVF_SPECULAR)) {
    // Normals and specular colour feed lighting and material state: immediate mode, as is.
    flushBatch();
    prepareDraw();
    // Drawing from arrays leaves GL's current colour and coordinates undefined, so the device's
    // own copies are sent before vertices that may lack them.
    glColor4ubv(m_current_color);
    glTexCoord2fv(m_current_uv);
    glBegin(glMode);
    for (int64_t i = 0; i < n; ++i) emitVertex(record(i));
    glEnd();
    ++m_gl_draws;
    return;
  }
  if (!xyz) {
    // No positions, no primitives: only the current colour and coordinates move on.
    for (int64_t i = 0; i < n; ++i) takeAttributes(record(i));
    return;
  }
  if (n <= 0) return;
  BatchVertex* out = reserveBatch(glMode, size_t(n));
  for (int64_t i = 0; i < n; ++i) appendVertex(record(i), out[i]);
  drawAdded();
}

HRESULT IDirect3DDevice8::DrawPrimitiveUP(_D3DPRIMITIVETYPE type, uint32_t primitiveCount, const void* vertices,
                                          uint32_t) {
  uint32_t mode;
  int64_t n = VertexCount(type, primitiveCount, &mode);
  if (n < 0 || (n > 0 && !vertices)) return -1;
  // Records are read as tightly packed: the step is the size the format implies, and the stride
  // argument is not used.
  const uint32_t size = VertexSize(m_fvf);
  const uint8_t* p = static_cast<const uint8_t*>(vertices);
  Lock lock(this);
  drawVertices(mode, n, [&](int64_t i) { return p + i * size; });
  return D3D_OK;
}

HRESULT IDirect3DDevice8::DrawIndexedPrimitive(_D3DPRIMITIVETYPE type, uint32_t, uint32_t, uint32_t startIndex,
                                               uint32_t primitiveCount) {
  uint32_t mode;
  int64_t n = VertexCount(type, primitiveCount, &mode);
  if (!m_vertex_buffer || !m_index_buffer || n < 0) return -1;
  const IDirect3DIndexBuffer8& ib = *m_index_buffer;
  const IDirect3DVertexBuffer8& vb = *m_vertex_buffer;
  // Indices and the records they select must lie inside the buffers: a bad list fails
  // whole, before anything is drawn.
  uint64_t indexCount = ib.m_length / ib.m_sizeof_indices;
  // Compared in 64 bits, so a large startIndex cannot wrap round to a small sum.
  if (uint64_t(startIndex) + uint64_t(n) > indexCount) return -1;
  // Reads the i-th index after startIndex, 2 or 4 bytes wide; memcpy makes the read independent of
  // alignment.
  auto indexAt = [&](int64_t i) -> uint64_t {
    const uint8_t* p = ib.m_pData + (uint64_t(startIndex) + uint64_t(i)) * ib.m_sizeof_indices;
    if (ib.m_sizeof_indices == 2) {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  };
  uint32_t size = VertexSize(m_fvf);
  // The stride places a record, the format's size says how much of it is read. With both at 28 and
  // a buffer of 112 bytes, index 3 ends at exactly 112 and passes, while index 4 ends at 140 and
  // fails.
  for (int64_t i = 0; i < n; ++i)
    if ((m_starting_index + indexAt(i)) * m_vertex_size + size > vb.m_length) return -1;
  Lock lock(this);
  drawVertices(mode, n, [&](int64_t i) { return vb.m_pData + (m_starting_index + indexAt(i)) * m_vertex_size; });
  return D3D_OK;
}

// Queues one quad whose corners are in logical units and whose coordinates are already texels, so
// no texture size is applied. The texture stays bound afterwards: primitives that need another one
// have to call SetTexture again.
HRESULT IDirect3DDevice8::DrawTexturedQuad(IDirect3DTexture8* texture, const float corners[8], const float texels[8],
                                           uint32_t color) {
  if (!texture || !texture->m_texID) return -1;
  Lock lock(this);
  bindTexture(texture->m_texID, true);
  if (texture->m_needsUpdate) texture->upload();
  BatchVertex* out = reserveBatch(GL_QUADS, 4);
  uint8_t tint[4];
  unpackColor(color, tint);
  for (int k = 0; k < 4; ++k) {
    out[k] = BatchVertex{corners[2 * k], corners[2 * k + 1], 0, 1, texels[2 * k], texels[2 * k + 1], {}};
    std::memcpy(out[k].color, tint, 4);
  }
  // As after immediate mode: the last coordinates given, and white.
  m_current_uv[0] = texels[6];
  m_current_uv[1] = texels[7];
  unpackColor(0xFFFFFFFFu, m_current_color);
  drawAdded();
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTexture(uint32_t stage, IDirect3DTexture8* texture) {
  if (stage != 0) return D3D_OK;
  Lock lock(this);
  if (!texture) {
    // Name 0 is incomplete; with the target off, primitives take their vertex colour alone.
    bindTexture(0, false);
    return D3D_OK;
  }
  if (texture->m_texID) {
    bindTexture(texture->m_texID, true);
    if (texture->m_needsUpdate) texture->upload();
  } else {
    // A texture without a GL name leaves the previous binding in place but turns the target on.
    // The cache no longer describes that, so it is marked unknown and the next bindTexture sends
    // both settings.
    flushBatch();
    glEnable(m_texture_target);
    m_texture_known = false;
  }
  // Kept for later vertices, whose 0..1 coordinates are multiplied by this size as they are
  // queued.
  m_current_tex_width = texture->m_Desc.Width;
  m_current_tex_height = texture->m_Desc.Height;
  return D3D_OK;
}

// Copies the source's pixels into the top-left part of the destination's GL texture; without a
// source the destination uploads its own pixels. A source larger than the destination in either
// direction is refused.
HRESULT IDirect3DDevice8::UpdateTexture(IDirect3DTexture8* source, IDirect3DTexture8* destination) {
  if (!destination || !destination->m_texID) return -1;
  const IDirect3DTexture8* from = source ? source : destination;
  if (from->m_Desc.Width > destination->m_Desc.Width || from->m_Desc.Height > destination->m_Desc.Height) return -1;
  Lock lock(this);
  bindTexture(destination->m_texID, true);
  if (source) {
    // glTexSubImage2D can only replace part of an image that exists, so storage is created first.
    if (!destination->m_glStorage) destination->upload();
    // bindTexture skips its flush when the destination was already bound, and quads queued from it
    // must still show the old picture.
    flushBatch();
    glTexSubImage2D(m_texture_target, 0, 0, 0, GLsizei(source->m_Desc.Width), GLsizei(source->m_Desc.Height),
                    GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, source->m_pData);
  } else {
    destination->upload();
  }
  return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateVertexBuffer(uint32_t length, uint32_t, uint32_t, uint32_t,
                                             IDirect3DVertexBuffer8** out) {
  if (!out) return -1;
  auto* vb = new (std::nothrow) IDirect3DVertexBuffer8();
  if (!vb) return -1;
  // The bytes are not initialised; the caller fills them before drawing. On failure *out is not
  // written, and the code tells the cases apart: -1 for the object, -2 for its memory.
  vb->m_pData = new (std::nothrow) uint8_t[length];
  if (!vb->m_pData) {
    delete vb;
    return -2;
  }
  vb->m_length = length;
  *out = vb;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateIndexBuffer(uint32_t length, uint32_t, uint32_t format, uint32_t,
                                            IDirect3DIndexBuffer8** out) {
  if (!out) return -1;
  auto* ib = new (std::nothrow) IDirect3DIndexBuffer8();
  if (!ib) return -2;
  ib->m_pData = new (std::nothrow) uint8_t[length];
  if (!ib->m_pData) {
    delete ib;
    return -3;
  }
  ib->m_length = length;
  // A format other than D3DFMT_INDEX16 counts as 32-bit indices. DrawIndexedPrimitive divides by
  // this width and reads by it.
  ib->m_sizeof_indices = format == D3DFMT_INDEX16 ? 2 : 4;
  *out = ib;
  return D3D_OK;
}

// Reads the frame drawn so far as 0xAARRGGBB values, top row first, at the drawable's size rather
// than the logical one. Call it before Present, as a swap leaves the back buffer undefined.
bool IDirect3DDevice8::ReadBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height) {
  if (!m_context) return false;
  Lock lock(this);
  flushBatch();
  platform::Size ds = platform::gl::drawableSize(m_window);
  width = ds.width;
  height = ds.height;
  if (width <= 0 || height <= 0) return false;
  std::vector<uint32_t> raw(size_t(width) * size_t(height));
  // Pixels of 4 bytes at an alignment of 4 leave no padding between rows, so raw is one dense
  // block.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, raw.data());
  // GL counts rows from the bottom.
  pixels.resize(raw.size());
  // Turns the rows over: with a height of 3, output row 0 comes from raw row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&pixels[size_t(y) * size_t(width)], &raw[size_t(height - 1 - y) * size_t(width)],
                size_t(width) * 4);
  return true;
}
