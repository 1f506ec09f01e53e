#include "orvex/d3d/idirect3dtexture8.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "orvex/d3d/gifdecoder.h"
#include "orvex/d3d/idirect3ddevice8.h"

namespace {

// The largest side decoded, as for JNG: GL's rectangle limit.
const uint64_t kMaxSide = 16384;

uint32_t le16(const uint8_t* p) { return uint32_t(p[0] | p[1] << 8); }
uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }
uint32_t be16(const uint8_t* p) { return uint32_t(p[0] << 8 | p[1]); }
uint32_t be32(const uint8_t* p) { return be16(p) << 16 | be16(p + 2); }

// A header's size is trusted only when each side is 1..16384 and the file could hold that
// many pixels: the decoders allocate the whole image before they read a byte of it.
bool sizeFits(uint64_t w, uint64_t h, uint64_t maxPixels) {
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= maxPixels;
}

struct Header {
  const char* type = nullptr;  // SDL2_image's loader name; null for no image or a size to refuse
  bool cmyk = false;           // a four-channel JPEG
  bool adobe = false;          // with Adobe's marker: its CMYK is stored inverted
};

// Deflate expands at most 1032 to 1: the filtered rows (a filter byte each) must fit that.
bool pngFits(const uint8_t* b, uint32_t size) {
  if (size < 26 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
  static const uint32_t channels[7] = {1, 0, 3, 1, 2, 0, 4};
  uint64_t w = be32(b + 16), h = be32(b + 20);
  uint64_t bits = uint64_t(b[24]) * (b[25] < 7 && channels[b[25]] ? channels[b[25]] : 1);
  return sizeFits(w, h, ~0ull) && h * (1 + (w * bits + 7) / 8) <= uint64_t(size) * 1032;
}

// A Huffman code is at least a bit, so each 8 x 8 block costs one: 512 pixels a byte.
// Arithmetic-coded files are held to the same rate.
bool jpegFits(const uint8_t* b, uint32_t size, Header& h) {
  uint64_t pos = 2;
  while (pos + 4 <= size) {
    if (b[pos] != 0xFF) return false;
    uint8_t marker = b[pos + 1];
    if (marker == 0xFF) {
      ++pos;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      pos += 2;
      continue;
    }
    uint32_t len = be16(b + pos + 2);
    if (marker == 0xDA || marker == 0xD9) return false;  // a scan or the end before any frame
    if (marker == 0xEE && len >= 7 && pos + 9 <= size && std::memcmp(b + pos + 4, "Adobe", 5) == 0) h.adobe = true;
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (len < 8 || pos + 10 > size) return false;
      h.cmyk = b[pos + 9] == 4;
      return sizeFits(be16(b + pos + 7), be16(b + pos + 5), uint64_t(size) * 512);
    }
    pos += 2 + len;
  }
  return false;
}

// Uncompressed rows, padded to 4 bytes, must all be in the file after the pixel offset;
// run-length pixels come at most 255 to a byte pair.
bool bmpFits(const uint8_t* b, uint32_t size) {
  if (size < 26) return false;
  uint32_t headerSize = le32(b + 14);
  uint64_t w, h, bpp, compression = 0;
  if (headerSize == 12) {
    w = le16(b + 18);
    h = le16(b + 20);
    bpp = le16(b + 24);
  } else {
    if (size < 34) return false;
    int32_t sw = int32_t(le32(b + 18)), sh = int32_t(le32(b + 22));
    if (sw <= 0 || sh == 0) return false;
    w = uint64_t(sw);
    h = sh < 0 ? uint64_t(-int64_t(sh)) : uint64_t(sh);
    bpp = le16(b + 28);
    compression = le32(b + 30);
  }
  uint32_t offset = le32(b + 10);
  uint64_t bytes = offset < size ? size - offset : 0;
  if (compression == 1 || compression == 2) return sizeFits(w, h, bytes / 2 * 255);
  return sizeFits(w, h, ~0ull) && h * ((w * std::max<uint64_t>(bpp, 1) + 31) / 32 * 4) <= bytes;
}

// LZW codes of 12 bits stand for at most 4096 pixels each: 2731 pixels a byte. The size
// decoded is the first image's, not the logical screen's.
bool gifFits(const uint8_t* b, uint32_t size) {
  GifLayout layout;
  return gif_layout(b, size, layout) && sizeFits(layout.width, layout.height, uint64_t(size - layout.image) * 2731);
}

// TGA has no signature: its header must at least be plausible, or garbage would be handed
// to the TGA reader. The reader takes a short file for zero texels, so uncompressed data
// must all be there; a run-length packet (a byte and a pixel) holds at most 128 pixels.
bool tgaFits(const uint8_t* b, uint32_t size) {
  if (size < 18) return false;
  bool mapType = b[1] <= 1;
  bool imageKind = b[2] == 1 || b[2] == 2 || b[2] == 3 || b[2] == 9 || b[2] == 10 || b[2] == 11;
  bool depth = b[16] == 8 || b[16] == 15 || b[16] == 16 || b[16] == 24 || b[16] == 32;
  if (!mapType || !imageKind || !depth) return false;
  uint64_t w = le16(b + 12), h = le16(b + 14), pixelBytes = (b[16] + 7u) / 8u;
  uint64_t mapBytes = b[1] ? uint64_t(le16(b + 5)) * ((b[7] + 7u) / 8u) : 0;
  uint64_t start = 18u + b[0] + mapBytes;
  uint64_t bytes = start < size ? size - start : 0;
  return sizeFits(w, h, b[2] >= 9 ? bytes / (1 + pixelBytes) * 128 : bytes / pixelBytes);
}

// The loader for the bytes, by their signature, when their header's size can be trusted.
Header readHeader(const uint8_t* b, uint32_t size) {
  Header h;
  if (size >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) {
    if (pngFits(b, size)) h.type = "PNG";
  } else if (size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
    if (jpegFits(b, size, h)) h.type = "JPG";
  } else if (size >= 2 && b[0] == 'B' && b[1] == 'M') {
    if (bmpFits(b, size)) h.type = "BMP";
  } else if (size >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0)) {
    if (gifFits(b, size)) h.type = "GIF";
  } else if (tgaFits(b, size)) {
    h.type = "TGA";
  }
  return h;
}

// The decoder puts a CMYK JPEG's four channels in blue, green, red and alpha as they are
// stored; a JPEG is opaque, so black goes into the colours (Adobe stores inverted values).
void cmykToRgb(SDL_Surface* texels, bool inverted) {
  for (int y = 0; y < texels->h; ++y) {
    uint8_t* p = static_cast<uint8_t*>(texels->pixels) + size_t(y) * size_t(texels->pitch);
    for (int x = 0; x < texels->w; ++x, p += 4) {
      // The light each ink leaves, 255 for none, as Adobe stores it.
      uint32_t c = p[0], m = p[1], ye = p[2], k = p[3];
      if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        ye = 255 - ye;
        k = 255 - k;
      }
      p[0] = uint8_t(ye * k / 255);
      p[1] = uint8_t(m * k / 255);
      p[2] = uint8_t(c * k / 255);
      p[3] = 0xFF;
    }
  }
}

// The image as 32-bit texels in memory order blue, green, red, alpha; null when undecodable.
SDL_Surface* decode(const void* data, uint32_t size) {
  if (!data) return nullptr;
  Header header = readHeader(static_cast<const uint8_t*>(data), size);
  if (!header.type) return nullptr;
  if (std::strcmp(header.type, "GIF") == 0) {
    GifImage gif;
    if (!gif_decode(static_cast<const uint8_t*>(data), size, gif)) return nullptr;
    SDL_Surface* texels = SDL_CreateRGBSurfaceWithFormat(0, int(gif.width), int(gif.height), 32, SDL_PIXELFORMAT_BGRA32);
    if (!texels) return nullptr;
    for (uint32_t y = 0; y < gif.height; ++y)
      std::memcpy(static_cast<uint8_t*>(texels->pixels) + size_t(y) * size_t(texels->pitch),
                  gif.texels.data() + size_t(y) * gif.width * 4, size_t(gif.width) * 4);
    return texels;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  if (!rw) return nullptr;
  SDL_Surface* image = IMG_LoadTyped_RW(rw, 1, header.type);
  if (!image) return nullptr;
  SDL_Surface* texels = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_BGRA32, 0);
  SDL_FreeSurface(image);
  if (texels && header.cmyk) cmykToRgb(texels, header.adobe);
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
  tex->m_pData = static_cast<uint8_t*>(texels ? std::malloc(size_t(bytes)) : std::calloc(size_t(bytes), 1));
  if (!tex->m_pData && bytes) {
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
  glGenTextures(1, &tex->m_texID);
  if (texels) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &bound);
    glBindTexture(device->m_texture_target, tex->m_texID);
    glTexImage2D(device->m_texture_target, 0, GL_RGBA8, GLsizei(width), GLsizei(height), 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, tex->m_pData);
    // The device's own texture stays bound for the draws that follow.
    glBindTexture(device->m_texture_target, GLuint(bound));
    tex->m_glStorage = true;
  } else {
    // Filled by the caller first, as a page of pictures or an effect is: one upload then.
    tex->m_needsUpdate = true;
  }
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

IDirect3DTexture8::IDirect3DTexture8(IDirect3DDevice8* device) : m_device(device) { m_device->AddRef(); }

HRESULT IDirect3DTexture8::Release() {
  if (m_texID) {
    IDirect3DDevice8::Region region(m_device);
    glDeleteTextures(1, &m_texID);
  }
  std::free(m_pData);
  IDirect3DDevice8* device = m_device;
  delete this;
  return device->Release();
}

void IDirect3DTexture8::upload() {
  // Draws collected before the change show the texels they were drawn with.
  m_device->flushBatch();
  if (m_glStorage) {
    glTexSubImage2D(m_device->m_texture_target, 0, 0, 0, GLsizei(m_Desc.Width), GLsizei(m_Desc.Height), GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, m_pData);
  } else {
    glTexImage2D(m_device->m_texture_target, 0, GL_RGBA8, GLsizei(m_Desc.Width), GLsizei(m_Desc.Height), 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, m_pData);
    m_glStorage = true;
  }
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
