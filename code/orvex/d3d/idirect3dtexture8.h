#pragma once
// A texture: a CPU copy of its texels (4 bytes each, memory order blue, green, red, alpha;
// rows top to bottom, no padding) and a GL rectangle texture refreshed from it when changed.
#include <cstdint>

#include "orvex/d3d/d3d8_types.h"

class IDirect3DDevice8;

class IDirect3DTexture8 {
 public:
  // Holds a reference to the device until Release.
  explicit IDirect3DTexture8(IDirect3DDevice8* device);
  IDirect3DTexture8(const IDirect3DTexture8&) = delete;
  IDirect3DTexture8& operator=(const IDirect3DTexture8&) = delete;

  HRESULT GetLevelDesc(uint32_t level, _D3DSURFACE_DESC* desc);
  // The copy is used in place. A read-only lock (D3DLOCK_READONLY) leaves the texture
  // clean, so reading texels never costs an upload. A rectangle whose top-left corner
  // lies outside the texture fails.
  HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const tagRECT* rect, uint32_t flags);
  HRESULT UnlockRect(uint32_t level);
  HRESULT Release();

  // Sends the whole copy to the bound GL texture and marks it clean; inside the region. A
  // texture made empty gets its GL storage here, filled at once, not first blank.
  void upload();

  bool m_needsUpdate = false;
  bool m_glStorage = false;
  uint8_t* m_pData = nullptr;
  uint32_t m_texID = 0;
  _D3DSURFACE_DESC m_Desc{0, 0, 0, 0, 0, 0, 0, 0};
  IDirect3DDevice8* m_device;
  bool m_lockReadOnly = false;
  // Uploads so far; lets the tests see that a clean texture costs nothing.
  uint32_t m_uploads = 0;

 private:
  // Textures end by Release.
  ~IDirect3DTexture8() = default;
};

// A texture of width x height transparent black texels (zeroed lazily by the system, so a
// large texture that is then written whole costs no extra pass), sent to GL at its first use.
HRESULT D3DXCreateTexture(IDirect3DDevice8* device, uint32_t width, uint32_t height, uint32_t mipLevels,
                          uint32_t usage, uint32_t format, uint32_t pool, IDirect3DTexture8** out);
// Decodes a PNG, JPEG, BMP, GIF or TGA file held in memory into a texture of its own size;
// -1 when the bytes are no image it can decode, or their header claims more than 16384 a
// side or more pixels than the file could hold (the out-pointer is then left alone).
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, const void* data, uint32_t size, uint32_t width,
                                            uint32_t height, uint32_t mipLevels, uint32_t usage, uint32_t format,
                                            uint32_t pool, uint32_t filter, uint32_t mipFilter, uint32_t colorKey,
                                            D3DXIMAGE_INFO* info, PALETTEENTRY* palette, IDirect3DTexture8** out);
