#pragma once
// The Direct3D 8 style device on OpenGL: the GL context of the game window, window/full-screen
// switching, clear, present, render state, clipping and primitive lists. The logical screen
// (the back buffer) is mapped onto the drawable by one ScreenTransform.
//
// Batching: draws are collected in one vertex array while texture and state stay the same,
// and go to GL as one array draw when anything that could change their result comes (a state
// or clip change that changes something, a texture upload, Clear, Present, a read-back, raw GL
// under a Region): the frame is the one the draws give one by one, in their order. State
// calls that change nothing reach no GL. SetBatching(false), or ORVEX_BATCHING=0 in the
// environment when the device is made, sends every draw out at once and every state call to
// GL: the same pixels, for tests to compare.
#include <cstdint>
#include <mutex>
#include <vector>

#include "orvex/d3d/d3d8_types.h"
#include "platform/p_gl.h"
#include "platform/p_screen_transform.h"

class IDirect3DTexture8;
class IDirect3DVertexBuffer8;
class IDirect3DIndexBuffer8;

class IDirect3DDevice8 {
 public:
  IDirect3DDevice8();
  IDirect3DDevice8(const IDirect3DDevice8&) = delete;
  IDirect3DDevice8& operator=(const IDirect3DDevice8&) = delete;

  // 0, -1 without a window to draw into, -2 when no context can be made.
  HRESULT Reset(D3DPRESENT_PARAMETERS* params);
  HRESULT Present(const void* sourceRect, const void* destRect, platform::WindowRef window, const void* dirtyRegion);
  HRESULT BeginScene();
  HRESULT EndScene() { return D3D_OK; }
  // The maker holds one reference and every texture made on the device another: the
  // device, with its GL context and all the context holds, ends with the last of them
  // (textures may outlive the server that made the device).
  void AddRef() { ++m_refs; }
  HRESULT Release();
  HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil);
  HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer8* buffer, uint32_t stride);
  HRESULT SetVertexShader(uint32_t fvf);
  HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, uint32_t baseVertexIndex);
  HRESULT SetRenderState(_D3DRENDERSTATETYPE state, uint32_t value);
  HRESULT SetTextureStageState(uint32_t stage, _D3DTEXTURESTAGESTATETYPE type, uint32_t value);
  HRESULT SetViewport(const _D3DVIEWPORT8* viewport);
  HRESULT DrawIndexedPrimitive(_D3DPRIMITIVETYPE type, uint32_t minIndex, uint32_t numVertices, uint32_t startIndex,
                               uint32_t primitiveCount);
  HRESULT DrawPrimitiveUP(_D3DPRIMITIVETYPE type, uint32_t primitiveCount, const void* vertices, uint32_t stride);
  HRESULT SetTexture(uint32_t stage, IDirect3DTexture8* texture);
  HRESULT UpdateTexture(IDirect3DTexture8* source, IDirect3DTexture8* destination);
  HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool, IDirect3DVertexBuffer8** out);
  HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool, IDirect3DIndexBuffer8** out);

  // One textured quad in logical units, corners in order (x, y pairs), texture coordinates
  // in texels, tinted by a packed 0xAARRGGBB colour: the sprite's draw. The texture is
  // uploaded first when changed; -1 when it has no GL name.
  HRESULT DrawTexturedQuad(IDirect3DTexture8* texture, const float corners[8], const float texels[8], uint32_t color);
  void SetBatching(bool on);
  bool GetBatching() const { return m_batching; }
  // Sends the draws collected so far to GL (before timing with glFinish, say).
  void Flush();
  // GL draw calls made so far: lets tests and benchmarks see what batching saved.
  uint64_t GetGLDrawCount() const { return m_gl_draws; }
  // While set (null ends it), the positions (x, y, z, w as GL takes them) of every filled
  // primitive the batch sends are appended as triangles: a benchmark draws a frame's own
  // geometry again in one draw as that frame's floor.
  void SetGeometryRecorder(std::vector<float>* triangles) { m_recorder = triangles; }

  // The frame as it stands before Present, in drawable pixels, rows top to bottom, each
  // pixel a packed 0xAARRGGBB. For screenshots and pixel tests.
  bool ReadBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height);
  // The mapping of the logical screen onto the drawable, as of the last reset or scene.
  const platform::ScreenTransform& GetScreenTransform() const { return m_transform; }
  // The window's drawing-area size for a back buffer on a display: one unit a pixel when
  // the display has room, else scaled down to fit, keeping the aspect.
  static void FitWindowSize(int backWidth, int backHeight, int displayWidth, int displayHeight, int& width,
                            int& height);
  // Vertices a list of `count` primitives of `type` reads, and its GL mode; -1 for an
  // unknown type.
  static int64_t VertexCount(uint32_t type, uint32_t count, uint32_t* glMode = nullptr);
  // Bytes of one vertex record of the format.
  static uint32_t VertexSize(uint32_t fvf);

  // Every GL call runs inside the process-wide region with the device's context current.
  // GL called under a Region from outside the device sees every draw made before it, and
  // may change any GL state: the device sets its own again afterwards.
  class Region {
   public:
    explicit Region(const IDirect3DDevice8* device);
    ~Region();
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
  };

  _D3DVIEWPORT8 m_viewport;
  // None until SetStreamSource: an indexed draw before it fails instead of reading through
  // a marker value.
  IDirect3DVertexBuffer8* m_vertex_buffer = nullptr;
  uint32_t m_vertex_size = 0;
  uint32_t m_fvf = 0;
  void* m_material = nullptr;
  IDirect3DIndexBuffer8* m_index_buffer = nullptr;
  uint32_t m_starting_index = 0;
  platform::WindowRef m_window = nullptr;
  int32_t m_width = 0, m_height = 0;
  struct {
    int16_t top, left, bottom, right;
  } m_windowRect{0, 0, 0, 0};
  uint32_t m_stencil_fail = 0, m_stencil_zfail = 0, m_stencil_pass = 0, m_stencil_func = 0;
  int32_t m_stencil_ref = 0;
  uint32_t m_stencil_mask = 0xFFFFFFFFu;
  uint32_t m_src_blend = 0, m_dst_blend = 0;
  uint32_t m_alpha_func = 0;
  float m_alpha_ref = 0;
  uint32_t m_tex_colorarg1 = 0, m_tex_colorarg2 = 0, m_tex_alphaarg1 = 0, m_tex_alphaarg2 = 0;
  uint32_t m_current_tex_width = 0, m_current_tex_height = 0;
  platform::gl::Context m_context = nullptr;
  uint32_t m_texture_target;
  // The scissor test is on once a viewport has been set.
  bool m_viewport_set = false;
  platform::ScreenTransform m_transform;

  static std::recursive_mutex g_critical_region;

 private:
  // Devices end by Release.
  ~IDirect3DDevice8();

  // The device's own GL work: the region without the flush and the forgetting.
  class Lock {
   public:
    explicit Lock(const IDirect3DDevice8* device);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
  };
  friend class IDirect3DTexture8;

  // One vertex of the batch: position as GL takes it, texture coordinates in texels, colour
  // bytes red, green, blue, alpha.
  struct BatchVertex {
    float x, y, z, w;
    float u, v;
    uint8_t color[4];
  };

  // Appends `count` vertices of a draw to the batch (flushing first when they can't join
  // it), or, for formats the array path does not carry (normals, specular), draws them at
  // once in immediate mode. `record(i)` gives the i-th vertex record.
  template <class Record>
  void drawVertices(uint32_t glMode, int64_t count, Record record);
  void appendVertex(const uint8_t* record, BatchVertex& out);
  // A record's colour and texture coordinates, `attributes` past its position, become the
  // current ones.
  void takeAttributes(const uint8_t* attributes);
  void emitVertex(const uint8_t* record);
  void flushBatch();
  void recordTriangles() const;
  // The matrices and client arrays the draws take, when GL may hold others.
  void prepareDraw();
  // Makes room for a draw of `count` vertices in `glMode`; the first of them.
  BatchVertex* reserveBatch(uint32_t glMode, size_t count);
  // A draw has been added: unbatched, or not a list, it goes out now.
  void drawAdded();
  // Binds the texture's name with the target on (0 and the target off for none), flushing
  // first when that changes anything.
  void bindTexture(uint32_t name, bool enabled);
  // Before GL state the batch depends on is changed behind the caches: flush and forget.
  void forgetState();
  void applyViewport() const;
  void applyScissor() const;
  void loadProjection() const;
  // Follows the drawable's size (window resized, full screen) into the transform, the
  // viewport, the projection and the scissor; only on a change unless forced.
  void updateTransform(bool force = false);

  bool m_batching = true;
  unsigned m_refs = 1;
  std::vector<BatchVertex> m_batch;
  uint32_t m_batch_mode = 0;
  uint64_t m_gl_draws = 0;
  std::vector<float>* m_recorder = nullptr;
  // What GL holds, as far as the device knows; a value unknown is sent again. The arrays
  // and matrices the batch draws with:
  bool m_state_known = false;
  // The texture bound and whether the target is on:
  bool m_texture_known = false;
  uint32_t m_bound_texture = 0;
  bool m_texture_enabled = false;
  // The last value of each render state below kCachedStates, when known.
  static const uint32_t kCachedStates = 256;
  uint32_t m_render_state[kCachedStates] = {};
  bool m_render_state_known[kCachedStates] = {};
  // The scissor holds m_viewport's box.
  bool m_scissor_known = false;
  // GL's current colour and texture coordinates for vertices whose format has none.
  uint8_t m_current_color[4] = {255, 255, 255, 255};
  float m_current_uv[2] = {0, 0};
};
