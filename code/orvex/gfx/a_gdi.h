/*
 * Each shape call writes its corners into one scratch array in the current colour, and draw()
 * hands that array to the device. Colour and segment count persist between calls, so they must be
 * set before the shape they are meant for. The pen follows MoveTo(), lines and pixels, but not
 * rectangles or ellipses.
 */
#pragma once
// Untextured one-colour primitives (pixels, lines, rectangles, ellipses, bands between two
// ellipses), drawn as pre-transformed vertices through the graph server's device.
#include <cstdint>

#include "orvex/d3d/d3d8.h"
#include "orvex/kernel/a_types.h"

class aGDI : public aRoot {
 public:
  struct PointVertex {
    D3DXVECTOR3 pos;
    float rhw;
    uint32_t col;
    D3DXVECTOR2 tex;
  };
  static const uint32_t kFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
  // A Donut at the largest segment count fills 2 * 199 + 2 = 400 vertices, so this size and the
  // upper clamp in SetSegCount() must change together.
  static const unsigned kVertexCount = 400;

  aGDI();
  ~aGDI() {}
  aGDI(const aGDI&) = delete;
  aGDI& operator=(const aGDI&) = delete;

  void SetColor(unsigned packedColour) { color = packedColour; }
  void SetSegCount(unsigned short n) { segCount = a_clamp<unsigned short>(n, 4, 199); }
  unsigned short GetSegCount() const { return segCount; }
  void MoveTo(float x, float y) { point = D3DXVECTOR2(x, y); }
  const D3DXVECTOR2& GetPen() const { return point; }
  HRESULT Line(float x1, float y1, float x2, float y2);
  HRESULT LineTo(float x, float y) { return Line(point.x, point.y, x, y); }
  HRESULT SetPixel(float x, float y);
  HRESULT SetPixel(float* xy, unsigned count);
  HRESULT Rect(float x, float y, float w, float h, bool filled);
  HRESULT Rect(const aRect& r, bool filled) { return Rect(r.x, r.y, r.width, r.height, filled); }
  HRESULT Ellipse(float cx, float cy, float rx, float ry, bool filled);
  HRESULT Donut(float x1, float y1, float rx1, float ry1, float x2, float y2, float rx2, float ry2);

  // The scratch vertices as the last draw left them.
  const PointVertex* vertices() const { return vertex; }

 private:
  // Depth, rhw and texture coordinates keep the constructor's values. The caller keeps i below
  // kVertexCount.
  void put(unsigned i, float x, float y) {
    vertex[i].pos.x = x;
    vertex[i].pos.y = y;
    vertex[i].col = color;
  }
  HRESULT draw(_D3DPRIMITIVETYPE type, unsigned primitives);
  static IDirect3DDevice8* device();
  static const platform::ScreenTransform* screenTransform();

  PointVertex vertex[kVertexCount];
  unsigned color = 0xFFFFFFFF;
  unsigned short segCount = 50;
  D3DXVECTOR2 point;
};
