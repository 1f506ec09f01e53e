#include "orvex/d3d/idirect3dtexture8.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <new>

#include "orvex/d3d/idirect3ddevice8.h"

namespace {

// SDL2_image's loader name for the bytes, by their signature. TGA has none: its header
// must at least be plausible, or garbage would be handed to the TGA reader.
const char* imageType(const uint8_t* b, uint32_t size) {
  if (size >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) return "PNG";
  if (size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return "JPG";
  if (size >= 2 && b[0] == 'B' && b[1] == 'M') return "BMP";
  if (size >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0)) return "GIF";
  if (size < 18) return nullptr;
  bool mapType = b[1] <= 1;
  bool imageKind = b[2] == 1 || b[2] == 2 || b[2] == 3 || b[2] == 9 || b[2] == 10 || b[2] == 11;
  bool depth = b[16] == 8 || b[16] == 15 || b[16] == 16 || b[16] == 24 || b[16] == 32;
  uint32_t w = uint32_t(b[12] | b[13] << 8), h = uint32_t(b[14] | b[15] << 8);
  if (!mapType || !imageKind || !depth || w == 0 || h == 0) return nullptr;
  // The reader takes a short file for zero texels: uncompressed data must all be there.
  uint64_t mapBytes = b[1] ? uint64_t(b[5] | b[6] << 8) * ((b[7] + 7u) / 8u) : 0;
  uint64_t dataBytes = b[2] >= 9 ? 1 : uint64_t(w) * h * ((b[16] + 7u) / 8u);
  return 18u + b[0] + mapBytes + dataBytes <= size ? "TGA" : nullptr;
}

// The image as 32-bit texels in memory order blue, green, red, alpha; null when undecodable.
SDL_Surface* decode(const void* data, uint32_t size) {
  if (!data) return nullptr;
  const char* type = imageType(static_cast<const uint8_t*>(data), size);
  if (!type) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  if (!rw) return nullptr;
  SDL_Surface* image = IMG_LoadTyped_RW(rw, 1, type);
  if (!image) return nullptr;
  SDL_Surface* texels = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_BGRA32, 0);
  SDL_FreeSurface(image);
  return texels;
}

// A texture object with its texel copy and GL name; `texels` fills both when given.
HRESULT makeTexture(IDirect3DDevice8* device, uint32_t width, uint32_t height, uint32_t pool, const uint8_t* texels,
                    uint32_t texelPitch, IDirect3DTexture8** out) {
  if (!device || !out) return -1;
  uint64_t bytes = uint64_t(width) * uint64_t(height) * 4;
  if (bytes > 0xFFFFFFFFull) return -1;
  auto* tex = new (std::nothrow) IDirect3DTexture8(device);
  if (!tex) return -1;
  tex->m_pData = new (std::nothrow) uint8_t[size_t(bytes)];
  if (!tex->m_pData) {
    tex->Release();
    return -1;
  }
  if (texels)
    for (uint32_t y = 0; y < height; ++y)
      std::memcpy(tex->m_pData + size_t(y) * width * 4, texels + size_t(y) * texelPitch, size_t(width) * 4);
  tex->m_Desc.Format = D3DFMT_A8R8G8B8;
  tex->m_Desc.Type = D3DRTYPE_TEXTURE;
  tex->m_Desc.Pool = pool;
  tex->m_Desc.Size = uint32_t(bytes);
  tex->m_Desc.Width = width;
  tex->m_Desc.Height = height;

  IDirect3DDevice8::Region region(device);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &bound);
  glGenTextures(1, &tex->m_texID);
  glBindTexture(device->m_texture_target, tex->m_texID);
  glTexImage2D(device->m_texture_target, 0, GL_RGBA8, GLsizei(width), GLsizei(height), 0, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, texels ? tex->m_pData : nullptr);
  // The device's own texture stays bound for the draws that follow.
  glBindTexture(device->m_texture_target, GLuint(bound));
  *out = tex;
  return D3D_OK;
}

}  // namespace

HRESULT IDirect3DTexture8::GetLevelDesc(uint32_t level, _D3DSURFACE_DESC* desc) {
  if (level != 0 || !desc) return -1;
  *desc = m_Desc;
  return D3D_OK;
}

HRESULT IDirect3DTexture8::LockRect(uint32_t, D3DLOCKED_RECT* locked, const tagRECT* rect, uint32_t flags) {
  if (!locked) return -1;
  int32_t left = rect ? rect->left : 0, top = rect ? rect->top : 0;
  if (rect && (left < 0 || top < 0 || uint32_t(left) >= m_Desc.Width || uint32_t(top) >= m_Desc.Height)) return -1;
  locked->Pitch = int32_t(m_Desc.Width * 4);
  locked->pBits = m_pData + size_t(top) * m_Desc.Width * 4 + size_t(left) * 4;
  m_lockReadOnly = (flags & D3DLOCK_READONLY) != 0;
  return D3D_OK;
}

HRESULT IDirect3DTexture8::UnlockRect(uint32_t) {
  if (!m_lockReadOnly) m_needsUpdate = true;
  m_lockReadOnly = false;
  return D3D_OK;
}

HRESULT IDirect3DTexture8::Release() {
  if (m_texID) {
    IDirect3DDevice8::Region region(m_device);
    glDeleteTextures(1, &m_texID);
  }
  delete[] m_pData;
  delete this;
  return D3D_OK;
}

void IDirect3DTexture8::upload() {
  glTexSubImage2D(m_device->m_texture_target, 0, 0, 0, GLsizei(m_Desc.Width), GLsizei(m_Desc.Height), GL_BGRA,
                  GL_UNSIGNED_INT_8_8_8_8_REV, m_pData);
  m_needsUpdate = false;
  ++m_uploads;
}

HRESULT D3DXCreateTexture(IDirect3DDevice8* device, uint32_t width, uint32_t height, uint32_t, uint32_t, uint32_t,
                          uint32_t pool, IDirect3DTexture8** out) {
  return makeTexture(device, width, height, pool, nullptr, 0, out);
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, const void* data, uint32_t size, uint32_t,
                                            uint32_t, uint32_t, uint32_t, uint32_t, uint32_t pool, uint32_t, uint32_t,
                                            uint32_t, D3DXIMAGE_INFO* info, PALETTEENTRY*, IDirect3DTexture8** out) {
  if (!device || !out) return -1;
  IDirect3DDevice8::Region region(device);
  SDL_Surface* texels = decode(data, size);
  if (!texels) return -1;
  uint32_t w = uint32_t(texels->w), h = uint32_t(texels->h);
  SDL_LockSurface(texels);
  HRESULT hr = makeTexture(device, w, h, pool, static_cast<const uint8_t*>(texels->pixels), uint32_t(texels->pitch),
                           out);
  SDL_UnlockSurface(texels);
  SDL_FreeSurface(texels);
  if (hr == D3D_OK && info) {
    info->Width = w;
    info->Height = h;
    info->Depth = 32;
    info->MipLevels = 0;
    info->Format = D3DFMT_A8R8G8B8;
    info->ResourceType = D3DRTYPE_TEXTURE;
  }
  return hr;
}
