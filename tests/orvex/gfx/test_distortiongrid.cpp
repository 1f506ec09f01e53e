/*
 * Checks a grid of movable, tinted nodes that bends an image when drawn: its geometry, its size
 * limits, the buffers its instances share and the pixels it produces. setImage() lays the nodes
 * out, setDisplacement() and setColor() alter them, and draw() shows the result through a vertex
 * and an index buffer common to all live grids. Those buffers are static state, so a check for
 * null buffers holds only while no other valid grid is alive. Grids are locals of the test bodies
 * and therefore go before the fixture drops the graph server.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "image_test_fixture.h"
#include "orvex/gfx/a_distortiongrid.h"
#include "orvex/gfx/a_image.h"

namespace {

using imagetest::rgb;

class DistortionGridTest : public imagetest::ImageTest {
 protected:
  // The running number gives every image of a test its own file, so a later one does not overwrite
  // an earlier one.
  std::unique_ptr<aImage> image(int w, int h, uint32_t argb) {
    return std::make_unique<aImage>(putPng("img" + std::to_string(count++) + ".png", w, h, argb), D3DFMT_A8R8G8B8,
                                    D3DFMT_A8R8G8B8);
  }
  int count = 0;
};

}  // namespace

TEST_F(DistortionGridTest, GeometryFollowsTheImage) {
  // There is one cell fewer than nodes each way, and cell sizes are whole pixels rounded down.
  // With 4 columns on 100 pixels a cell is 100 / 3 = 33 wide, so the grid measures 99 rather than
  // 100.
  struct Case {
    int cols, rows, w, h;
    unsigned cellW, cellH, width, height;
  } cases[] = {
      {5, 3, 100, 50, 25, 25, 100, 50},
      {4, 4, 100, 100, 33, 33, 99, 99},
      {2, 2, 7, 3, 7, 3, 7, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    auto img = image(c.w, c.h, 0xFFFFFFFFu);
    aDistortionGrid grid(c.cols, c.rows);
    ASSERT_TRUE(grid.isValid());
    // Before an image every node rests at 0, 0, opaque white.
    EXPECT_EQ(grid.getNode(unsigned(c.cols) - 1, 0).x, 0.0f);
    EXPECT_EQ(grid.getNode(1, 1).color, 0xFFFFFFFFu);
    EXPECT_EQ(grid.getWidth(), 0u);
    grid.setImage(img.get(), nullptr);
    EXPECT_EQ(grid.getWidth(), c.width);
    EXPECT_EQ(grid.getHeight(), c.height);
    EXPECT_EQ(grid.getColsCount(), unsigned(c.cols));
    EXPECT_EQ(grid.getRowsCount(), unsigned(c.rows));
    const aDistortionGrid::Node& last = grid.getNode(unsigned(c.cols) - 1, unsigned(c.rows) - 1);
    EXPECT_EQ(last.x, float(c.width));
    EXPECT_EQ(last.y, float(c.height));
    // The last column samples the right edge even when the cells are rounded down.
    EXPECT_FLOAT_EQ(last.tx, 1.0f);
    EXPECT_FLOAT_EQ(last.ty, 1.0f);
    EXPECT_EQ(grid.getNode(1, 0).x, float(c.cellW));
    EXPECT_EQ(grid.getNode(0, 1).y, float(c.cellH));
  }
}

TEST_F(DistortionGridTest, NodesMoveAndTintWithinRange) {
  auto img = image(100, 50, 0xFFFFFFFFu);
  aDistortionGrid grid(5, 3);
  grid.setImage(img.get(), nullptr);
  // Node 1, 1 rests at 25, 25 and the grid's centre is 50, 25. The same offset of 2, 3 therefore
  // gives 27, 28 from the node, 52, 28 from the centre and 2, 3 from the corner. Each call
  // replaces the previous displacement and does not add to it.
  struct Case {
    aDistortionGrid::RefType ref;
    float x, y;
  } cases[] = {
      {aDistortionGrid::REF_NODE, 27, 28},
      {aDistortionGrid::REF_CENTER, 52, 28},
      {aDistortionGrid::REF_TOPLEFT, 2, 3},
  };
  for (const Case& c : cases) {
    grid.setDisplacement(1, 1, 2, 3, c.ref);
    EXPECT_EQ(grid.getNode(1, 1).x, c.x) << c.ref;
    EXPECT_EQ(grid.getNode(1, 1).y, c.y) << c.ref;
  }
  grid.setColor(2, 1, 0x80FF0000u);
  EXPECT_EQ(grid.getNode(2, 1).color, 0x80FF0000u);
  // Out of range: ignored.
  grid.setColor(5, 0, 0x12345678u);
  grid.setDisplacement(0, 3, 9, 9, aDistortionGrid::REF_TOPLEFT);
  // Counted row by row, column 5 of row 0 would land on node 0, 1, so that node must have kept its
  // white.
  EXPECT_EQ(grid.getNode(0, 1).color, 0xFFFFFFFFu);
  EXPECT_EQ(grid.getNode(0, 2).y, 50.0f);
  // A new image keeps colours and drops displacements; reset gives both back.
  grid.setImage(img.get(), nullptr);
  EXPECT_EQ(grid.getNode(1, 1).x, 25.0f);
  EXPECT_EQ(grid.getNode(2, 1).color, 0x80FF0000u);
  grid.reset(0xFF00FF00u);
  EXPECT_EQ(grid.getNode(2, 1).color, 0xFF00FF00u);
  // A source rectangle: the right half of the image.
  const aRect half(50, 0, 50, 50);
  grid.setImage(img.get(), &half);
  // 50 pixels over 4 cells give 12 each, 48 in all. Texture coordinates still refer to the whole
  // image, so they run from 50 / 100 = 0.5 to 1.
  EXPECT_EQ(grid.getWidth(), 48u);
  EXPECT_FLOAT_EQ(grid.getNode(0, 0).tx, 0.5f);
  EXPECT_FLOAT_EQ(grid.getNode(4, 2).tx, 1.0f);
}

TEST_F(DistortionGridTest, RefusedSizesNeverDraw) {
  // A grid needs at least two nodes each way. 130 x 129 is just too large: 129 * 128 cells with 4
  // vertices each make 66048, more than 16-bit indices can address. The last two sizes would
  // overflow a 32-bit product, so they must be refused before any such product is relied on.
  const int sizes[][2] = {{1, 3}, {5, 1}, {0, 0}, {-2, 4}, {130, 129}, {100000, 100000}, {2147483647, 3}};
  auto img = image(20, 20, 0xFFFFFFFFu);
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
    aDistortionGrid grid(s[0], s[1]);
    EXPECT_FALSE(grid.isValid());
    EXPECT_EQ(grid.getColsCount(), 0u);
    // A refused grid creates no shared buffer, and the setters and draw() below have to cope with
    // having no nodes.
    EXPECT_EQ(aDistortionGrid::sharedVertexBuffer(), nullptr);
    grid.setImage(img.get(), nullptr);
    grid.setDisplacement(0, 0, 1, 1, aDistortionGrid::REF_CENTER);
    EXPECT_EQ(grid.getWidth(), 0u);
    begin();
    grid.draw(0, 0, 1);
    EXPECT_EQ(rgb(pixel(5, 5)), 0u);
    end();
  }
  // One message for each of the seven sizes; the later calls on a refused grid add none.
  EXPECT_EQ(logCount("aDistortionGrid. Invalid grid size"), 7u);
  // The largest that 16-bit indices reach is accepted.
  aDistortionGrid largest(129, 129);
  EXPECT_TRUE(largest.isValid());
  // 128 * 128 cells with 4 vertices each use exactly 65536 vertices, so the highest index is
  // 65535.
  EXPECT_EQ(aDistortionGrid::sharedQuadsCount(), 16384);
}

TEST_F(DistortionGridTest, SharedBuffersGrowWithTheLargestLiveGrid) {
  auto a = std::make_unique<aDistortionGrid>(10, 10);
  IDirect3DVertexBuffer8* vb = aDistortionGrid::sharedVertexBuffer();
  ASSERT_NE(vb, nullptr);
  EXPECT_EQ(aDistortionGrid::sharedQuadsCount(), 81);
  // Four cells fit into the room for 81, so the existing buffer stays in use.
  auto b = std::make_unique<aDistortionGrid>(3, 3);
  EXPECT_EQ(aDistortionGrid::sharedVertexBuffer(), vb);
  EXPECT_EQ(aDistortionGrid::sharedQuadsCount(), 81);
  auto c = std::make_unique<aDistortionGrid>(20, 20);
  EXPECT_EQ(aDistortionGrid::sharedQuadsCount(), 361);
  ASSERT_NE(aDistortionGrid::sharedIndexBuffer(), nullptr);
  // Indices of the last cell.
  unsigned char* data = nullptr;
  aDistortionGrid::sharedIndexBuffer()->Lock(0, 0, &data, 0);
  // Each cell has 4 vertices of its own and 6 indices for two triangles. Cell 360, the last of
  // 361, therefore starts at vertex 360 * 4 = 1440, and its triangles share the edge 1441 to 1442.
  const uint16_t* idx = reinterpret_cast<const uint16_t*>(data) + 360 * 6;
  const uint16_t want[6] = {1440, 1441, 1442, 1441, 1442, 1443};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(idx[i], want[i]);
  aDistortionGrid::sharedIndexBuffer()->Unlock();
  a.reset();
  c.reset();
  // The buffers do not shrink when the largest grid goes; they stay until the last grid is gone.
  // The next grid then starts afresh with its own 2 cells.
  EXPECT_EQ(aDistortionGrid::sharedQuadsCount(), 361);
  b.reset();
  EXPECT_EQ(aDistortionGrid::sharedVertexBuffer(), nullptr);
  EXPECT_EQ(aDistortionGrid::sharedIndexBuffer(), nullptr);
  aDistortionGrid d(3, 2);
  EXPECT_EQ(aDistortionGrid::sharedQuadsCount(), 2);
}

TEST_F(DistortionGridTest, DrawsScaledTintedAndBent) {
  auto img = image(20, 10, 0xFFFFFFFFu);
  aDistortionGrid grid(3, 2);
  grid.setImage(img.get(), nullptr);
  // White texels take on the node colour, so the picture comes out pure blue.
  grid.reset(0xFF0000FFu);
  begin();
  // The grid is 20 x 10, and the -1 for the second scale makes it follow the first, as the height
  // of 20 pixels shows.
  grid.draw(10, 20, 2, -1);
  // Twice as large both ways: x 10..49, y 20..39.
  EXPECT_EQ(rgb(pixel(10, 20)), 0x0000FFu);
  EXPECT_EQ(rgb(pixel(49, 39)), 0x0000FFu);
  EXPECT_EQ(rgb(pixel(50, 30)), 0u);
  EXPECT_EQ(rgb(pixel(30, 40)), 0u);
  EXPECT_EQ(rgb(pixel(9, 30)), 0u);
  end();
  // The right column pulled 10 pixels further right stretches the picture to x 39.
  grid.setDisplacement(2, 0, 10, 0, aDistortionGrid::REF_NODE);
  grid.setDisplacement(2, 1, 10, 0, aDistortionGrid::REF_NODE);
  // begin() also clears the cached frame; without that, pixel() would answer from the first
  // drawing. At scale 1 the picture now covers x 10 to 39 and y 20 to 29.
  begin();
  grid.draw(10, 20, 1, 1);
  EXPECT_EQ(rgb(pixel(38, 25)), 0x0000FFu);
  EXPECT_EQ(rgb(pixel(40, 25)), 0u);
  EXPECT_EQ(rgb(pixel(15, 31)), 0u);
  end();
}

// Runs without the fixture, so no graph server and no device exist, and the test opens the log
// itself.
TEST(DistortionGridNoDevice, FailedBuffersAreLoggedAndNeverDrawn) {
  testsupport::TempDir tmp;
  a_logOpen(tmp.file("orvex.log"));
  {
    aDistortionGrid grid(4, 4);
    // Validity speaks only of the size: the grid stays valid although neither buffer could be
    // created, so draw() has to deal with missing buffers on its own.
    EXPECT_TRUE(grid.isValid());
    EXPECT_EQ(aDistortionGrid::sharedVertexBuffer(), nullptr);
    aImage empty;
    grid.setImage(&empty, nullptr);
    grid.draw(0, 0, 1);
  }
  a_logClose();
  const std::string log = testsupport::readFile(tmp.file("orvex.log"));
  EXPECT_NE(log.find("aDistortionGrid. Vertex buffer creation failed"), std::string::npos) << log;
  EXPECT_NE(log.find("aDistortionGrid. Index buffer creation failed"), std::string::npos) << log;
}
