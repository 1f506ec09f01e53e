/*
 * Turns one sprite call into four screen corners and four texel coordinates and passes them to the
 * device's DrawTexturedQuad. The source rectangle, scaling, translation and rotation are all
 * worked out here in logical units. The sprite holds a plain pointer to its device, which must
 * outlive it; releasing the sprite leaves the device alone.
 */
#include "orvex/d3d/id3dxsprite.h"

#include <cmath>

#include "orvex/d3d/idirect3ddevice8.h"
#include "orvex/d3d/idirect3dtexture8.h"

namespace {

const double kPi = 3.14159265358979323846;

// Truncates toward zero; values no int can hold (NaN, huge) give 0.
int truncate(float v) { return v > -2147483648.0f && v < 2147483648.0f ? int(v) : 0; }

}  // namespace

HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** out) {
  if (!out) return -1;
  *out = new ID3DXSprite(device);
  return D3D_OK;
}

HRESULT ID3DXSprite::Release() {
  delete this;
  return D3D_OK;
}

HRESULT ID3DXSprite::Draw(IDirect3DTexture8* texture, const tagRECT* sourceRect, const D3DXVECTOR2* scaling,
                          const D3DXVECTOR2* rotationCenter, float rotation, const D3DXVECTOR2* translation,
                          unsigned color) {
  if (!texture || !texture->m_texID || !m_device) return -1;
  int sx = 0, sy = 0, sw = int(texture->m_Desc.Width), sh = int(texture->m_Desc.Height);
  if (sourceRect) {
    sx = sourceRect->left;
    sy = sourceRect->top;
    sw = sourceRect->right - sourceRect->left;
    sh = sourceRect->bottom - sourceRect->top;
  }
  // Position and size are cut to whole units before the corners are formed: a width of 33 scaled
  // by 0.5 gives 16, a translation of -2.7 gives -2.
  int tx = translation ? truncate(translation->x) : 0;
  int ty = translation ? truncate(translation->y) : 0;
  int w = scaling ? truncate(float(sw) * scaling->x) : sw;
  int h = scaling ? truncate(float(sh) * scaling->y) : sh;

  float corners[8] = {float(tx), float(ty), float(tx + w), float(ty), float(tx + w), float(ty + h), float(tx),
                      float(ty + h)};
  // Turned here rather than by a GL matrix, so that turned sprites batch with the others.
  if (rotation != 0.0f || rotation != rotation) {
    // Subtracting from 360 reverses the sense of the angle: a rotation of 1.570795 gives 270
    // degrees, so s is -1, c is about 0, and a corner 10 to the right of the centre lands 10 above
    // it.
    const float degrees = 360.0f - rotation / 3.14159f * 180.0f;
    const float s = float(std::sin(double(degrees) * kPi / 180.0)), c = float(std::cos(double(degrees) * kPi / 180.0));
    // The centre is added to the drawn top-left corner unscaled, so it counts in screen units, not
    // in texels of the source.
    const float cx = float(tx) + (rotationCenter ? rotationCenter->x : 0.0f);
    const float cy = float(ty) + (rotationCenter ? rotationCenter->y : 0.0f);
    for (int k = 0; k < 8; k += 2) {
      const float dx = corners[k] - cx, dy = corners[k + 1] - cy;
      corners[k] = cx + dx * c - dy * s;
      corners[k + 1] = cy + dx * s + dy * c;
    }
  }
  // Sampled inside the source rectangle at any scale: nothing bleeds in from beyond it.
  float u0 = float(sx), u1 = float(sx + sw), v0 = float(sy), v1 = float(sy + sh);
  m_device->GetScreenTransform().sampleSpan(float(tx), float(tx + w), false, u0, u1);
  m_device->GetScreenTransform().sampleSpan(float(ty), float(ty + h), true, v0, v1);
  const float texels[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
  return m_device->DrawTexturedQuad(texture, corners, texels, color);
}
