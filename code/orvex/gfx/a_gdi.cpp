#include "orvex/gfx/a_gdi.h"

#include <cmath>

#include "orvex/gfx/a_graphserver.h"

namespace {
const float kTwoPi = 6.2831855f;

// Widens the band between radii r1 and r2 (either order, different) to one pixel about its
// middle when it is thinner, `pixels` pixels a unit across.
void widenBand(float& r1, float& r2, float pixels) {
  const float width = std::fabs(r2 - r1) * pixels;
  if (width == 0 || width >= 1) return;
  const float middle = (r1 + r2) * 0.5f, half = r1 < r2 ? 0.5f / pixels : -0.5f / pixels;
  r1 = middle - half;
  r2 = middle + half;
}
}  // namespace

aGDI::aGDI() {
  for (PointVertex& v : vertex) {
    v.pos = D3DXVECTOR3(0, 0, 0);
    v.rhw = 1.0f;
    v.col = color;
    v.tex = D3DXVECTOR2(0, 0);
  }
  aApplication* app = aApplication::GetInstance();
  if (!app) {
    writeLog("aGDI. Error, aApplication object not created!");
    return;
  }
  if (!app->kernel_gs) writeLog("aGDI. Error, aGraphServer object not created!");
}

// Looked up at each draw: the graph server may come and go during a font's life.
IDirect3DDevice8* aGDI::device() {
  aGraphServer* gs = aGraphServer::GetInstance();
  return gs ? gs->getDevice() : nullptr;
}

const platform::ScreenTransform* aGDI::screenTransform() {
  IDirect3DDevice8* dev = device();
  return dev ? &dev->GetScreenTransform() : nullptr;
}

HRESULT aGDI::draw(_D3DPRIMITIVETYPE type, unsigned primitives) {
  IDirect3DDevice8* dev = device();
  if (!dev) return -1;
  dev->SetVertexShader(kFVF);
  dev->SetTexture(0, nullptr);
  if (type == D3DPT_TRIANGLESTRIP || type == D3DPT_TRIANGLEFAN)
    return dev->DrawPrimitiveUP(type, primitives, vertex, sizeof(PointVertex));
  // GL lights a point or line pixel by its centre: coordinates name pixels, so points and
  // lines go through the centres, and an outline runs along the outermost pixels.
  PointVertex centred[kVertexCount];
  const unsigned count = unsigned(IDirect3DDevice8::VertexCount(type, primitives));
  for (unsigned i = 0; i < count && i < kVertexCount; ++i) {
    centred[i] = vertex[i];
    centred[i].pos.x += 0.5f;
    centred[i].pos.y += 0.5f;
  }
  return dev->DrawPrimitiveUP(type, primitives, centred, sizeof(PointVertex));
}

HRESULT aGDI::Line(float x1, float y1, float x2, float y2) {
  put(0, x1, y1);
  put(1, x2, y2);
  point = D3DXVECTOR2(x2, y2);
  return draw(D3DPT_LINELIST, 1);
}

HRESULT aGDI::SetPixel(float x, float y) {
  put(0, x, y);
  point = D3DXVECTOR2(x, y);
  return draw(D3DPT_POINTLIST, 1);
}

HRESULT aGDI::SetPixel(float* xy, unsigned count) {
  HRESULT hr = D3D_OK;
  for (unsigned done = 0; done < count;) {
    unsigned n = count - done < kVertexCount ? count - done : kVertexCount;
    for (unsigned i = 0; i < n; ++i) put(i, xy[2 * (done + i)], xy[2 * (done + i) + 1]);
    done += n;
    point = D3DXVECTOR2(vertex[n - 1].pos.x, vertex[n - 1].pos.y);
    hr = draw(D3DPT_POINTLIST, n);
  }
  return hr;
}

HRESULT aGDI::Rect(float x, float y, float w, float h, bool filled) {
  if (filled) {
    // Scaled down, a band thinner than a pixel (an outline's 1-px edge) may cover no pixel
    // centre and vanish: it is drawn one pixel wide.
    float x0 = x, x1 = x + w, y0 = y, y1 = y + h;
    if (const platform::ScreenTransform* t = screenTransform()) {
      t->coverPixel(x0, x1, false);
      t->coverPixel(y0, y1, true);
    }
    put(0, x0, y0);
    put(1, x1, y0);
    put(2, x0, y1);
    put(3, x1, y1);
    return draw(D3DPT_TRIANGLESTRIP, 2);
  }
  put(0, x, y);
  put(1, x + w - 1, y);
  put(2, x + w - 1, y + h - 1);
  put(3, x, y + h - 1);
  put(4, x, y);
  return draw(D3DPT_LINESTRIP, 4);
}

HRESULT aGDI::Ellipse(float cx, float cy, float rx, float ry, bool filled) {
  const unsigned n = segCount;
  if (filled) {
    put(0, cx, cy);
    for (unsigned i = 0; i + 1 < n; ++i) {
      float a = float(i) * kTwoPi / float(n - 1);
      put(i + 1, cx + std::cos(a) * rx, cy + std::sin(a) * ry);
    }
    vertex[n] = vertex[1];
    return draw(D3DPT_TRIANGLEFAN, n - 1);
  }
  for (unsigned i = 0; i < n; ++i) {
    float a = float(i) * kTwoPi / float(n);
    put(i, cx + std::cos(a) * rx, cy + std::sin(a) * ry);
  }
  vertex[n] = vertex[0];
  return draw(D3DPT_LINESTRIP, n);
}

HRESULT aGDI::Donut(float x1, float y1, float rx1, float ry1, float x2, float y2, float rx2, float ry2) {
  const unsigned n = segCount;
  // Scaled down, a band thinner than a pixel leaves gaps: it is widened about its middle to
  // a pixel across the middles of its segments.
  if (const platform::ScreenTransform* t = screenTransform()) {
    const float chord = std::cos(kTwoPi / float(2 * n));
    widenBand(rx1, rx2, t->pixelsPerUnit(false) * chord);
    widenBand(ry1, ry2, t->pixelsPerUnit(true) * chord);
  }
  for (unsigned k = 0; k < n; ++k) {
    float a = float(k) * kTwoPi / float(n);
    float c = std::cos(a), s = std::sin(a);
    put(2 * k, x2 + c * rx2, y2 + s * ry2);
    put(2 * k + 1, x1 + c * rx1, y1 + s * ry1);
  }
  vertex[2 * n] = vertex[0];
  vertex[2 * n + 1] = vertex[1];
  return draw(D3DPT_TRIANGLESTRIP, 2 * n);
}
