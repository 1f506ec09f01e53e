/*
 * Works out where pictures go on shared pages and pads their edges. pack() handles sizes only: it
 * keeps one skyline per page, takes the first page with room and opens another when none has any.
 * extrude() works on the texels themselves, so it has to run after a picture's own texels are
 * written at its cell.
 */
#include "orvex/gfx/a_imageatlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "orvex/d3d/idirect3dtexture8.h"

aAtlasPage::~aAtlasPage() {
  // The constructor adds no reference, so the page takes over the one its creator held.
  if (texture) texture->Release();
}

namespace atlas {

namespace {

// The top of a page's contents along x: segments left to right, covering the whole width.
struct Skyline {
  struct Segment {
    uint32_t x, y, w;
  };
  // Segments stay contiguous in x and their widths add up to kPageSide; find() and place() both
  // rely on it.
  std::vector<Segment> segments{{0, 0, kPageSide}};
  uint32_t usedW = 0, usedH = 0;

  // The lowest (then leftmost) place for w x h; false when the page has none.
  bool find(uint32_t w, uint32_t h, size_t& at, uint32_t& y) const {
    bool found = false;
    for (size_t i = 0; i < segments.size() && segments[i].x + w <= kPageSide; ++i) {
      uint32_t top = 0, covered = 0;
      for (size_t j = i; j < segments.size() && covered < w; ++j) {
        top = std::max(top, segments[j].y);
        covered += segments[j].w;
      }
      // The strict comparison keeps the leftmost of equally low places.
      if (top + h <= kPageSide && (!found || top < y)) {
        found = true;
        at = i;
        y = top;
      }
    }
    return found;
  }

  // Takes at and y from a find() on this page with no place() in between. On a fresh page, 100 x
  // 50 leaves {0, 50, 100} and {100, 0, 1948}.
  void place(size_t at, uint32_t y, uint32_t w, uint32_t h) {
    const uint32_t x = segments[at].x;
    segments.insert(segments.begin() + std::ptrdiff_t(at), Segment{x, y + h, w});
    // The segments under the new one shrink or go.
    for (size_t j = at + 1; j < segments.size();) {
      Segment& s = segments[j];
      if (s.x >= x + w) break;
      const uint32_t cut = std::min(s.w, x + w - s.x);
      s.x += cut;
      s.w -= cut;
      if (s.w == 0)
        segments.erase(segments.begin() + std::ptrdiff_t(j));
      else
        break;
    }
    // After a merge j stays put, so a run of three equal heights becomes one segment.
    for (size_t j = 0; j + 1 < segments.size();) {
      if (segments[j].y == segments[j + 1].y) {
        segments[j].w += segments[j + 1].w;
        segments.erase(segments.begin() + std::ptrdiff_t(j + 1));
      } else {
        ++j;
      }
    }
    usedW = std::max(usedW, x + w);
    usedH = std::max(usedH, y + h);
  }
};

}  // namespace

bool fits(uint32_t width, uint32_t height) {
  return width > 0 && height > 0 && width <= kPageSide - 2 * kBorder && height <= kPageSide - 2 * kBorder;
}

Packing pack(const std::vector<std::pair<uint32_t, uint32_t>>& sizes) {
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t(0));
  // Sorts indices, not sizes, so cells come out in the caller's order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return sizes[a].second != sizes[b].second ? sizes[a].second > sizes[b].second : sizes[a].first > sizes[b].first;
  });
  Packing out;
  out.cells.resize(sizes.size());
  std::vector<Skyline> pages;
  for (size_t i : order) {
    const uint32_t w = sizes[i].first + 2 * kBorder, h = sizes[i].second + 2 * kBorder;
    size_t at = 0;
    uint32_t y = 0;
    size_t page = 0;
    while (page < pages.size() && !pages[page].find(w, h, at, y)) ++page;
    if (page == pages.size()) {
      pages.emplace_back();
      // Cannot fail for sizes that pass fits(): at most 2044 + 2 * 2 = 2048, a whole page.
      pages.back().find(w, h, at, y);
    }
    const uint32_t x = pages[page].segments[at].x;
    pages[page].place(at, y, w, h);
    out.cells[i] = Cell{uint32_t(page), x + kBorder, y + kBorder};
  }
  for (const Skyline& s : pages) out.pageSizes.emplace_back(s.usedW, s.usedH);
  return out;
}

// Needs 4-byte texels, a non-empty picture and kBorder texels of room on every side.
void extrude(uint8_t* texels, uint32_t pitch, uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
  auto row = [&](uint32_t r) { return texels + size_t(r) * pitch; };
  for (uint32_t r = y; r < y + h; ++r) {
    uint32_t* line = reinterpret_cast<uint32_t*>(row(r));
    std::fill(line + x - kBorder, line + x, line[x]);
    std::fill(line + x + w, line + x + w + kBorder, line[x + w - 1]);
  }
  // The rows are copied with their side borders, already filled above, which is what gives the
  // corners their texels.
  const size_t bytes = size_t(w + 2 * kBorder) * 4;
  for (uint32_t k = 1; k <= kBorder; ++k) {
    std::memcpy(row(y - k) + size_t(x - kBorder) * 4, row(y) + size_t(x - kBorder) * 4, bytes);
    std::memcpy(row(y + h - 1 + k) + size_t(x - kBorder) * 4, row(y + h - 1) + size_t(x - kBorder) * 4, bytes);
  }
}

}  // namespace atlas
