#pragma once
// An index buffer of 2- or 4-byte indices: a plain block of memory that draws read in place.
#include <cstdint>

#include "orvex/d3d/d3d8_types.h"

class IDirect3DDevice8;

class IDirect3DIndexBuffer8 {
 public:
  IDirect3DIndexBuffer8() = default;
  IDirect3DIndexBuffer8(const IDirect3DIndexBuffer8&) = delete;
  IDirect3DIndexBuffer8& operator=(const IDirect3DIndexBuffer8&) = delete;

  HRESULT Lock(uint32_t offset, uint32_t size, unsigned char** data, uint32_t flags);
  HRESULT Unlock() { return D3D_OK; }
  HRESULT Release();

  IDirect3DDevice8* m_device = nullptr;
  uint8_t* m_pData = nullptr;
  uint32_t m_sizeof_indices = 2;
  // Bytes in the block: draws never read past it.
  uint32_t m_length = 0;

 private:
  ~IDirect3DIndexBuffer8() { delete[] m_pData; }
  friend class IDirect3DDevice8;
};
