#pragma once
// Atlas pages: the pictures of one image list share textures, so that consecutive sprites
// of different pictures draw from one texture. Each picture sits in a cell with a border of
// its own edge texels: bilinear filtering at a cell's edge then reads exactly what clamping
// gives a texture of its own, and never a neighbour.
#include <cstdint>
#include <utility>
#include <vector>

class IDirect3DTexture8;

// A page's texture, released with the last picture that holds it.
class aAtlasPage {
 public:
  aAtlasPage(IDirect3DTexture8* texture, uint32_t width, uint32_t height)
      : texture(texture), width(width), height(height) {}
  ~aAtlasPage();
  aAtlasPage(const aAtlasPage&) = delete;
  aAtlasPage& operator=(const aAtlasPage&) = delete;

  IDirect3DTexture8* const texture;
  const uint32_t width, height;
};

namespace atlas {

// Pages are at most this many texels a side; a picture that doesn't fit one with its border
// keeps a texture of its own.
const uint32_t kPageSide = 2048;
// The border of edge texels around each cell: bilinear filtering reaches one texel out.
const uint32_t kBorder = 2;

bool fits(uint32_t width, uint32_t height);

struct Cell {
  uint32_t page = 0;
  uint32_t x = 0, y = 0;  // the picture's top-left, inside its border
};
struct Packing {
  std::vector<Cell> cells;                              // one for each size given
  std::vector<std::pair<uint32_t, uint32_t>> pageSizes;  // the part of each page in use
};
// Places pictures of the given sizes (each fits()) on as few pages as it can: the tallest
// first, each at the lowest place along the pages' skylines.
Packing pack(const std::vector<std::pair<uint32_t, uint32_t>>& sizes);

// Fills the border around the w x h picture at (x, y) of rows `pitch` bytes apart with
// copies of its edge texels (corners with the corner texels).
void extrude(uint8_t* texels, uint32_t pitch, uint32_t x, uint32_t y, uint32_t w, uint32_t h);

}  // namespace atlas
