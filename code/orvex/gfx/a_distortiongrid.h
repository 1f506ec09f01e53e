#pragma once
// An image (or a rectangle of it) drawn through a grid of movable, tinted nodes: each cell
// is two textured triangles between its four nodes, so moving nodes bends the picture.
// All grids share one vertex and one index buffer, sized for the largest live grid.
#include <cstdint>

#include "orvex/d3d/d3d8.h"
#include "orvex/gfx/a_gdi.h"
#include "orvex/kernel/a_types.h"

class aImage;

class aDistortionGrid {
 public:
  struct Node {
    float x, y;    // pixels from the grid's top-left corner
    float tx, ty;  // 0..1 across the texture
    unsigned color;
  };
  enum RefType { REF_NODE = 0, REF_CENTER = 1, REF_TOPLEFT = 2 };

  // 16-bit indices reach 4 vertices a cell for this many cells.
  static constexpr uint32_t kMaxCells = 16384;

  // Both counts must be at least 2 and give at most kMaxCells cells; another size is
  // logged and gives a grid of no nodes that never draws.
  aDistortionGrid(int cols, int rows);
  virtual ~aDistortionGrid();
  aDistortionGrid(const aDistortionGrid&) = delete;
  aDistortionGrid& operator=(const aDistortionGrid&) = delete;

  void setImage(aImage* image, const aRect* rect);
  void setColor(unsigned col, unsigned row, unsigned long packedColour);
  void setDisplacement(unsigned col, unsigned row, float dx, float dy, RefType ref);
  void reset(unsigned long packedColour);
  // A scaleY of exactly -1 takes scaleX.
  void draw(float x, float y, float scaleX, float scaleY = -1.0f);

  unsigned getWidth() const { return isValid() ? m_cellWidth * (m_colsCount - 1) : 0; }
  unsigned getHeight() const { return isValid() ? m_cellHeight * (m_rowsCount - 1) : 0; }
  unsigned getColsCount() const { return m_colsCount; }
  unsigned getRowsCount() const { return m_rowsCount; }
  const Node& getNode(unsigned col, unsigned row) const { return m_gridNodes[row * m_colsCount + col]; }
  // False for a refused size.
  bool isValid() const { return m_cells != 0; }

  // The shared buffers, for tests and diagnostics.
  static IDirect3DVertexBuffer8* sharedVertexBuffer() { return m_vb; }
  static IDirect3DIndexBuffer8* sharedIndexBuffer() { return m_ib; }
  static int32_t sharedQuadsCount() { return m_maxQuadsCount; }

 private:
  using Vertex = aGDI::PointVertex;

  static void releaseBuffers();
  static void makeBuffers(IDirect3DDevice8* device, uint32_t cells);

  IDirect3DDevice8* m_d3dDevice;
  Node* m_gridNodes;
  aImage* m_image = nullptr;
  uint32_t m_colsCount, m_rowsCount;
  uint32_t m_cellWidth = 0, m_cellHeight = 0;
  uint32_t m_cells = 0;  // 0 for a refused size

  static IDirect3DVertexBuffer8* m_vb;
  static IDirect3DIndexBuffer8* m_ib;
  static int32_t m_gridsCount;
  static int32_t m_maxQuadsCount;
};
