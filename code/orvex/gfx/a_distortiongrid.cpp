/*
 * Bends a picture by drawing it through a net of movable nodes. Each grid owns its nodes and its
 * own copy of the image, while the two Direct3D buffers are common to all grids: a constructor
 * makes or enlarges them, draw() rewrites the vertices for its own cells, and the last destructor
 * frees them. Setting the image puts the nodes back at their regular places, so displacements have
 * to be applied after it.
 */
#include "orvex/gfx/a_distortiongrid.h"

#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_quadbuffers.h"
#include "platform/p_macutils.h"

IDirect3DVertexBuffer8* aDistortionGrid::m_vb = nullptr;
IDirect3DIndexBuffer8* aDistortionGrid::m_ib = nullptr;
int32_t aDistortionGrid::m_gridsCount = 0;
int32_t aDistortionGrid::m_maxQuadsCount = 0;

namespace {

const uint32_t kFVF = aGDI::kFVF;

IDirect3DDevice8* graphDevice() {
  aGraphServer* gs = aGraphServer::GetInstance();
  return gs ? gs->getDevice() : nullptr;
}

}  // namespace

aDistortionGrid::aDistortionGrid(int cols, int rows) : m_d3dDevice(graphDevice()), m_colsCount(0), m_rowsCount(0) {
  // Fewer than 2 nodes a side has no cell (and would divide by zero); more cells than
  // 16-bit indices reach would draw garbage. Such a grid has no nodes at all.
  if (cols < 2 || rows < 2 || uint64_t(cols - 1) * uint64_t(rows - 1) > kMaxCells) {
    a_log("aDistortionGrid. Invalid grid size %dx%d (2x2 to %u cells)", cols, rows, unsigned(kMaxCells));
  } else {
    m_colsCount = uint32_t(cols);
    m_rowsCount = uint32_t(rows);
    // A 3x3 grid has 9 nodes but 4 cells, hence 16 vertices, 24 indices and 8 triangles.
    m_cells = (m_rowsCount - 1) * (m_colsCount - 1);
  }
  m_gridNodes = new Node[size_t(m_colsCount) * m_rowsCount];
  ++m_gridsCount;
  // Smaller grids reuse the existing buffers; after a failed creation the next valid grid tries
  // again.
  if (m_cells != 0 && (!m_vb || !m_ib || int64_t(m_cells) > m_maxQuadsCount))
    makeBuffers(m_d3dDevice, m_cells);
  // The new nodes are unset until this gives them colour and position; the cell size is still 0,
  // which puts them all at the origin. Texture coordinates wait for setImage(), without which
  // nothing is drawn.
  reset(0xFFFFFFFF);
}

aDistortionGrid::~aDistortionGrid() {
  delete[] m_gridNodes;
  delete m_image;
  if (--m_gridsCount == 0) releaseBuffers();
}

void aDistortionGrid::releaseBuffers() {
  if (m_ib) m_ib->Release();
  if (m_vb) m_vb->Release();
  m_ib = nullptr;
  m_vb = nullptr;
  m_maxQuadsCount = 0;
}

void aDistortionGrid::makeBuffers(IDirect3DDevice8* device, uint32_t cells) {
  releaseBuffers();
  HRESULT hr = device ? device->CreateVertexBuffer(cells * 4 * sizeof(Vertex), 0, kFVF, D3DPOOL_MANAGED, &m_vb) : -1;
  if (hr < 0) {
    a_log("aDistortionGrid. Vertex buffer creation failed (%s)", platform::DXGetErrorString8(hr));
    m_vb = nullptr;
  }
  hr = device ? device->CreateIndexBuffer(cells * 6 * sizeof(uint16_t), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &m_ib) : -1;
  if (hr < 0) {
    a_log("aDistortionGrid. Index buffer creation failed (%s)", platform::DXGetErrorString8(hr));
    m_ib = nullptr;
  }
  // Half a pair is useless: a grid draws only through both.
  if (!m_vb || !m_ib) {
    releaseBuffers();
    return;
  }
  unsigned char* data = nullptr;
  m_vb->Lock(0, 0, &data, 0);
  // draw() writes only x, y, colour and texture coordinates, so whatever else a vertex holds must
  // be set here. The indices do not depend on node positions and are written once per buffer.
  a_initQuadVertices(data, cells);
  m_vb->Unlock();
  m_ib->Lock(0, 0, &data, 0);
  a_fillQuadIndices(data, cells);
  m_ib->Unlock();
  m_maxQuadsCount = int32_t(cells);
}

void aDistortionGrid::setImage(aImage* image, const aRect* rect) {
  if (!image || !isValid()) return;
  if (m_image)
    *m_image = *image;
  else
    m_image = new aImage(*image);
  aRect src = rect ? *rect : aRect(0, 0, (unsigned short)m_image->getWidth(), (unsigned short)m_image->getHeight());
  // Whole-number division drops the remainder: a source 100 wide under 4 columns gives cells of 33
  // and a grid 99 wide. The texture coordinates below are computed in floating point and still
  // span the full 100.
  m_cellWidth = src.width / (m_colsCount - 1);
  m_cellHeight = src.height / (m_rowsCount - 1);
  for (uint32_t row = 0; row < m_rowsCount; ++row)
    for (uint32_t col = 0; col < m_colsCount; ++col) {
      Node& n = m_gridNodes[row * m_colsCount + col];
      n.x = float(col * m_cellWidth);
      n.y = float(row * m_cellHeight);
      // A texture-less image has no size to divide by: its coordinates stay 0.
      const D3DXVECTOR2 t =
          m_image->textureCoord(float(src.x) + float(col) * float(src.width) / float(m_colsCount - 1),
                                float(src.y) + float(row) * float(src.height) / float(m_rowsCount - 1));
      n.tx = t.x;
      n.ty = t.y;
    }
}

void aDistortionGrid::setColor(unsigned col, unsigned row, unsigned long packedColour) {
  if (col >= m_colsCount || row >= m_rowsCount) return;
  m_gridNodes[row * m_colsCount + col].color = unsigned(packedColour);
}

void aDistortionGrid::setDisplacement(unsigned col, unsigned row, float dx, float dy, RefType ref) {
  if (col >= m_colsCount || row >= m_rowsCount) return;
  Node& n = m_gridNodes[row * m_colsCount + col];
  switch (ref) {
    case REF_NODE:
      // The offset counts from the node's regular place and not from where it is now, so repeated
      // calls do not add up.
      n.x = float(col * m_cellWidth) + dx;
      n.y = float(row * m_cellHeight) + dy;
      break;
    case REF_CENTER:
      n.x = float(m_cellWidth * (m_colsCount - 1)) / 2 + dx;
      n.y = float(m_cellHeight * (m_rowsCount - 1)) / 2 + dy;
      break;
    case REF_TOPLEFT:
      n.x = dx;
      n.y = dy;
      break;
  }
}

void aDistortionGrid::reset(unsigned long packedColour) {
  for (uint32_t row = 0; row < m_rowsCount; ++row)
    for (uint32_t col = 0; col < m_colsCount; ++col) {
      setColor(col, row, packedColour);
      setDisplacement(col, row, 0, 0, REF_NODE);
    }
}

void aDistortionGrid::draw(float x, float y, float scaleX, float scaleY) {
  IDirect3DTexture8* texture = m_image ? m_image->getTexture() : nullptr;
  // A failed buffer creation (logged then) or a refused size leaves nothing to draw with.
  if (!texture || !m_d3dDevice || !m_vb || !m_ib || int64_t(m_cells) > m_maxQuadsCount) return;
  if (scaleY == -1.0f) scaleY = scaleX;
  unsigned char* data = nullptr;
  m_vb->Lock(0, 0, &data, 0);
  Vertex* v = reinterpret_cast<Vertex*>(data);
  for (uint32_t row = 0; row + 1 < m_rowsCount; ++row)
    for (uint32_t col = 0; col + 1 < m_colsCount; ++col) {
      // The order top-left, top-right, bottom-left, bottom-right has to suit the index pattern
      // that a_fillQuadIndices wrote.
      const Node* corners[4] = {&getNode(col, row), &getNode(col + 1, row), &getNode(col, row + 1),
                                &getNode(col + 1, row + 1)};
      for (const Node* n : corners) {
        // Scaling is about the grid's top-left corner: a node at 10 with scale 2 and an x of 100
        // lands at 120.
        v->pos.x = n->x * scaleX + x;
        v->pos.y = n->y * scaleY + y;
        v->col = n->color;
        v->tex = D3DXVECTOR2(n->tx, n->ty);
        ++v;
      }
    }
  m_vb->Unlock();
  m_d3dDevice->SetTexture(0, texture);
  m_d3dDevice->SetVertexShader(kFVF);
  m_d3dDevice->SetStreamSource(0, m_vb, sizeof(Vertex));
  m_d3dDevice->SetIndices(m_ib, 0);
  // Only this grid's cells are drawn, as the shared buffers may be sized for a larger grid.
  m_d3dDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, m_cells * 4, 0, m_cells * 2);
}
