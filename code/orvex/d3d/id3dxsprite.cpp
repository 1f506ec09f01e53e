#include "orvex/d3d/id3dxsprite.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "orvex/d3d/idirect3ddevice8.h"
#include "orvex/d3d/idirect3dtexture8.h"

namespace {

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
  IDirect3DDevice8::Region region(m_device);
  if (texture->m_needsUpdate) {
    m_device->UpdateTexture(nullptr, texture);
  } else {
    glEnable(m_device->m_texture_target);
    glBindTexture(m_device->m_texture_target, texture->m_texID);
  }

  int sx = 0, sy = 0, sw = int(texture->m_Desc.Width), sh = int(texture->m_Desc.Height);
  if (sourceRect) {
    sx = sourceRect->left;
    sy = sourceRect->top;
    sw = sourceRect->right - sourceRect->left;
    sh = sourceRect->bottom - sourceRect->top;
  }
  int tx = translation ? truncate(translation->x) : 0;
  int ty = translation ? truncate(translation->y) : 0;
  int w = scaling ? truncate(float(sw) * scaling->x) : sw;
  int h = scaling ? truncate(float(sh) * scaling->y) : sh;

  // The matrix is touched only for a rotation: a matrix change costs every draw its state.
  bool rotated = rotation != 0.0f || rotation != rotation;
  if (rotated) {
    glPushMatrix();
    float degrees = rotation / 3.14159f * 180.0f;
    float cx = float(tx) + (rotationCenter ? rotationCenter->x : 0.0f);
    float cy = float(ty) + (rotationCenter ? rotationCenter->y : 0.0f);
    glTranslatef(cx, cy, 0);
    glRotatef(360.0f - degrees, 0, 0, 1);
    glTranslatef(-cx, -cy, 0);
  }

  glColor4ub(GLubyte(color >> 16), GLubyte(color >> 8), GLubyte(color), GLubyte(color >> 24));
  glBegin(GL_QUADS);
  glTexCoord2i(sx, sy);
  glVertex2i(tx, ty);
  glTexCoord2i(sx + sw, sy);
  glVertex2i(tx + w, ty);
  glTexCoord2i(sx + sw, sy + sh);
  glVertex2i(tx + w, ty + h);
  glTexCoord2i(sx, sy + sh);
  glVertex2i(tx, ty + h);
  glEnd();
  glColor4ub(255, 255, 255, 255);
  if (rotated) glPopMatrix();
  return D3D_OK;
}
