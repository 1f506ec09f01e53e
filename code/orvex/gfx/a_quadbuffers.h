#pragma once
// Filling the shared buffers that grids and particle systems draw quads through: each quad
// is 4 pre-transformed vertices (top-left, top-right, bottom-left, bottom-right) and the two
// triangles 0-1-2 and 1-2-3 of 16-bit indices.
#include <cstdint>

#include "orvex/gfx/a_gdi.h"

// z 0 and rhw 1 in every vertex; drawing writes the rest.
inline void a_initQuadVertices(unsigned char* data, uint32_t quads) {
  aGDI::PointVertex* v = reinterpret_cast<aGDI::PointVertex*>(data);
  for (uint32_t i = 0; i < quads * 4; ++i) {
    v[i].pos.z = 0;
    v[i].rhw = 1.0f;
  }
}

// quads must be at most 16384, the most that 16-bit indices reach.
inline void a_fillQuadIndices(unsigned char* data, uint32_t quads) {
  uint16_t* idx = reinterpret_cast<uint16_t*>(data);
  for (uint32_t q = 0; q < quads; ++q, idx += 6) {
    const uint16_t v = uint16_t(4 * q);
    idx[0] = v;
    idx[1] = uint16_t(v + 1);
    idx[2] = uint16_t(v + 2);
    idx[3] = uint16_t(v + 1);
    idx[4] = uint16_t(v + 2);
    idx[5] = uint16_t(v + 3);
  }
}
