#pragma once
// The sprite interface: every image is drawn as one textured, tinted, scaled and rotated quad.
#include "orvex/d3d/d3d8_types.h"
#include "orvex/d3d/d3dx_math.h"

class IDirect3DDevice8;
class IDirect3DTexture8;

class ID3DXSprite {
 public:
  explicit ID3DXSprite(IDirect3DDevice8* device) : m_device(device) {}

  HRESULT Begin() { return D3D_OK; }
  HRESULT End() { return D3D_OK; }
  // -1 when the texture has no GL name. A rotation without a centre turns about the
  // quad's top-left corner.
  HRESULT Draw(IDirect3DTexture8* texture, const tagRECT* sourceRect, const D3DXVECTOR2* scaling,
               const D3DXVECTOR2* rotationCenter, float rotation, const D3DXVECTOR2* translation, unsigned color);
  HRESULT Release();

  IDirect3DDevice8* m_device;
};

HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** out);
