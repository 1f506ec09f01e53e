#pragma once
// A vertex buffer: a plain block of memory that draws read in place.
#include <cstdint>

#include "orvex/d3d/d3d8_types.h"

class IDirect3DDevice8;

class IDirect3DVertexBuffer8 {
 public:
  IDirect3DVertexBuffer8() = default;
  IDirect3DVertexBuffer8(const IDirect3DVertexBuffer8&) = delete;
  IDirect3DVertexBuffer8& operator=(const IDirect3DVertexBuffer8&) = delete;

  HRESULT Lock(uint32_t offset, uint32_t size, unsigned char** data, uint32_t flags);
  HRESULT Unlock() { return D3D_OK; }
  HRESULT Release();

  IDirect3DDevice8* m_device = nullptr;
  uint32_t m_fvf = 0;
  uint32_t vbo = 0;
  uint8_t* m_pData = nullptr;
  // Bytes in the block: draws never read past it.
  uint32_t m_length = 0;

 private:
  ~IDirect3DVertexBuffer8() { delete[] m_pData; }
  friend class IDirect3DDevice8;
};
