/*
 * Hands out pointers straight into the buffer's own memory and destroys the buffer.
 */
#include "orvex/d3d/idirect3dvertexbuffer8.h"

HRESULT IDirect3DVertexBuffer8::Lock(uint32_t offset, uint32_t, unsigned char** data, uint32_t) {
  if (!data) return -1;
  *data = m_pData + offset;
  return D3D_OK;
}

HRESULT IDirect3DVertexBuffer8::Release() {
  delete this;
  return D3D_OK;
}
