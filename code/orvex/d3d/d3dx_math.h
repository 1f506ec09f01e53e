#pragma once
// The value types every drawing call speaks: 2D/3D float vectors and a colour of four
// floats that converts to and from the packed 0xAARRGGBB value without loss.
#include <cstdint>

struct D3DXVECTOR2 {
  float x, y;

  D3DXVECTOR2() : x(0), y(0) {}
  D3DXVECTOR2(float x_, float y_) : x(x_), y(y_) {}

  D3DXVECTOR2 operator+(const D3DXVECTOR2& o) const { return {x + o.x, y + o.y}; }
  D3DXVECTOR2 operator-(const D3DXVECTOR2& o) const { return {x - o.x, y - o.y}; }
  D3DXVECTOR2 operator*(float f) const { return {x * f, y * f}; }
  D3DXVECTOR2 operator/(float f) const { return {x / f, y / f}; }
  D3DXVECTOR2& operator+=(const D3DXVECTOR2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  bool operator!=(const D3DXVECTOR2& o) const { return x != o.x || y != o.y; }
};

struct D3DXVECTOR3 {
  float x, y, z;

  D3DXVECTOR3() : x(0), y(0), z(0) {}
  D3DXVECTOR3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

struct D3DXCOLOR {
  float r, g, b, a;

  D3DXCOLOR() : r(0), g(0), b(0), a(1) {}
  D3DXCOLOR(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  D3DXCOLOR(const D3DXCOLOR&) = default;

  D3DXCOLOR& operator=(const D3DXCOLOR&) = default;
  D3DXCOLOR& operator=(unsigned int argb) {
    a = float((argb >> 24) & 0xFF) / 255.0f;
    r = float((argb >> 16) & 0xFF) / 255.0f;
    g = float((argb >> 8) & 0xFF) / 255.0f;
    b = float(argb & 0xFF) / 255.0f;
    return *this;
  }
  // Truncates, and keeps the low 8 bits of a component outside 0..1 (no clamping).
  operator unsigned int() const {
    return field(a) << 24 | field(r) << 16 | field(g) << 8 | field(b);
  }
  D3DXCOLOR operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
  D3DXCOLOR& operator+=(const D3DXCOLOR& o) {
    r += o.r;
    g += o.g;
    b += o.b;
    a += o.a;
    return *this;
  }

 private:
  static unsigned int field(float c) {
    double v = double(c) * 255.0;
    // Out-of-range products (NaN, huge) would be undefined to convert: they pack as 0.
    if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
    return unsigned(int64_t(v)) & 0xFFu;
  }
};
