/*
 * Reads a frame's script keys into nine source rectangles of one image and paints the frame from
 * them. The constructor ties the keys to their properties, EndFillProperties turns the filled
 * properties into the image, the fill type, the edge types and the rectangles, and Render only
 * reads that result. One style can therefore be drawn into rectangles of different sizes. Without
 * an image Render draws nothing.
 */
#include "orvex/gui/a_guistyle.h"

#include "orvex/gfx/a_image.h"
#include "orvex/gui/a_guihelperfunctions.h"

namespace GUI {

namespace {

// Indexed by Fragment, so the order must follow that enum: "Left" stands at 4, the value of
// LeftEdge.
const char* const kFragmentKeys[Style::NumFragments] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight", "Left",
                                                        "Top",     "Right",    "Bottom",     "Interior"};
// Left, top, right, bottom: the same order as the edges array in EndFillProperties, which shares
// the index.
const char* const kEdgeKeys[4] = {"EdgeLeft", "EdgeTop", "EdgeRight", "EdgeBottom"};

}  // namespace

Style::Style() {
  for (aRect& r : mFragmentRect) r = aRect(0, 0, 0, 0);
  AddProperty("Image", &mPropertyImage);
  AddProperty("AutoSlice", &mPropertyAutoSlice);
  AddProperty("EdgeGlobal", &mPropertyEdgeGlobal);
  AddProperty("FillType", &mPropertyFillType);
  for (int i = 0; i < NumFragments; ++i) AddProperty(kFragmentKeys[i], &mPropertyFragment[i]);
  for (int i = 0; i < 4; ++i) AddProperty(kEdgeKeys[i], &mPropertyEdgeType[i]);
}

// Case is ignored. An unknown word gives EdgeInvalid, on which EndFillProperties logs the word and
// keeps the type it had.
Style::EdgeType Style::StringToEdgeType(const char* str) {
  if (!strcasecmp(str, "none")) return EdgeNone;
  if (!strcasecmp(str, "stretch")) return EdgeStretched;
  if (!strcasecmp(str, "tile")) return EdgeTiled;
  return EdgeInvalid;
}

Style::FillType Style::StringToFillType(const char* str) {
  // The words and numbers of the two kinds are the same.
  return FillType(StringToEdgeType(str));
}

// Corners and the interior have no edge type and give EdgeInvalid, which is not the same as
// EdgeNone.
Style::EdgeType Style::GetEdgeType(Fragment edge) const {
  switch (edge) {
    case LeftEdge: return mEdgeLeft;
    case TopEdge: return mEdgeTop;
    case RightEdge: return mEdgeRight;
    case BottomEdge: return mEdgeBottom;
    default: return EdgeInvalid;
  }
}

void Style::EndFillProperties() {
  mImage = HelperFunctions::ServerImage(mPropertyImage.Get());

  EdgeType* edges[4] = {&mEdgeLeft, &mEdgeTop, &mEdgeRight, &mEdgeBottom};
  // EdgeGlobal takes precedence: once it is set the four separate keys are not read, even if its
  // word is invalid.
  if (mPropertyEdgeGlobal.IsModified()) {
    EdgeType type = StringToEdgeType(mPropertyEdgeGlobal.Get().c_str());
    if (type == EdgeInvalid)
      a_log("Style::MakeFromScript - invalid EdgeType = '%s'", mPropertyEdgeGlobal.Get().c_str());
    else
      for (EdgeType* e : edges) *e = type;
  } else {
    for (int i = 0; i < 4; ++i) {
      EdgeType type = StringToEdgeType(mPropertyEdgeType[i].Get().c_str());
      if (type == EdgeInvalid)
        a_log("Style::MakeFromScript - invalid %s = '%s'", kEdgeKeys[i], mPropertyEdgeType[i].Get().c_str());
      else
        *edges[i] = type;
    }
  }

  FillType fill = StringToFillType(mPropertyFillType.Get().c_str());
  if (fill == FillInvalid)
    a_log("Style::MakeFromScript - invalid FillType = '%s'", mPropertyFillType.Get().c_str());
  else
    mFillType = fill;

  // The edge and fill types must be settled before this point, because they decide which
  // rectangles are read. A piece that is not drawn keeps its old rectangle, at first an empty one,
  // so the interior reaches the border on that side.
  if (!mPropertyAutoSlice.IsModified()) {
    for (int i = 0; i < NumFragments; ++i) {
      const Fragment f = Fragment(i);
      if (f == Interior && mFillType == FillNone) continue;
      // Relies on the four edges being consecutive in Fragment, 4 to 7.
      if (f >= LeftEdge && f <= BottomEdge && GetEdgeType(f) == EdgeNone) continue;
      mPropertyFragment[i].GetRect(mFragmentRect[i]);
    }
    return;
  }
  aRect area;
  if (!strcasecmp(mPropertyAutoSlice.Get().c_str(), "all")) {
    // Without the image its size is unknown: the pieces stay as they are.
    if (!mImage) return;
    area = aRect(0, 0, (unsigned short)mImage->getWidth(), (unsigned short)mImage->getHeight());
  } else {
    mPropertyAutoSlice.GetRect(area);
  }
  // Whole pixels only: an area 32 wide gives columns of 10 at 0, 10 and 20, and its last two
  // pixels are not used.
  const unsigned short w = (unsigned short)(area.width / 3), h = (unsigned short)(area.height / 3);
  auto cell = [&](int column, int row) { return aRect(short(area.x + column * w), short(area.y + row * h), w, h); };
  // All nine pieces are set whatever the edge types are, so Render keeps the margin of an undrawn
  // edge free.
  mFragmentRect[TopLeftCorner] = cell(0, 0);
  mFragmentRect[TopEdge] = cell(1, 0);
  mFragmentRect[TopRightCorner] = cell(2, 0);
  mFragmentRect[LeftEdge] = cell(0, 1);
  mFragmentRect[Interior] = cell(1, 1);
  mFragmentRect[RightEdge] = cell(2, 1);
  mFragmentRect[BottomLeftCorner] = cell(0, 2);
  mFragmentRect[BottomEdge] = cell(1, 2);
  mFragmentRect[BottomRightCorner] = cell(2, 2);
}

void Style::DrawPiece(Fragment fragment, const aRect& target, bool tiled, unsigned long color) const {
  if (tiled)
    HelperFunctions::FillRectWithTexture(mImage, mFragmentRect[fragment], target, color);
  else
    HelperFunctions::DrawImageIntoRect(mImage, mFragmentRect[fragment], target, color, 0);
}

void Style::Render(const aRect* destRect, unsigned long color) {
  // The top byte of the colour is its alpha; at zero nothing would show.
  if (!mImage || !destRect || (color >> 24 & 0xFF) == 0) return;
  const int32_t X = destRect->x, Y = destRect->y, W = destRect->width, H = destRect->height;
  const aRect& tl = mFragmentRect[TopLeftCorner];
  const aRect& tr = mFragmentRect[TopRightCorner];
  const aRect& bl = mFragmentRect[BottomLeftCorner];
  const aRect& br = mFragmentRect[BottomRightCorner];
  const aRect& left = mFragmentRect[LeftEdge];
  const aRect& top = mFragmentRect[TopEdge];
  const aRect& right = mFragmentRect[RightEdge];
  const aRect& bottom = mFragmentRect[BottomEdge];
  auto rect = [](int32_t x, int32_t y, int32_t w, int32_t h) {
    return aRect(short(x), short(y), (unsigned short)w, (unsigned short)h);
  };

  // A destination smaller than the edges leaves no interior.
  const int32_t innerW = W - left.width - right.width, innerH = H - top.height - bottom.height;
  // With W = 100 and side edges 10 wide, the interior starts at X + 10 and is 80 wide.
  if (mFillType != FillNone && innerW > 0 && innerH > 0)
    DrawPiece(Interior, rect(X + left.width, Y + top.height, innerW, innerH), mFillType == FillTiled, color);

  // Edges span the gap between their corners, not between the neighbouring edges, so corners may
  // be larger than the edges are thick.
  if (mEdgeTop != EdgeNone && W - tl.width - tr.width > 0)
    DrawPiece(TopEdge, rect(X + tl.width, Y, W - tl.width - tr.width, top.height), mEdgeTop == EdgeTiled, color);
  if (mEdgeBottom != EdgeNone && W - bl.width - br.width > 0)
    DrawPiece(BottomEdge, rect(X + bl.width, Y + H - bottom.height, W - bl.width - br.width, bottom.height),
              mEdgeBottom == EdgeTiled, color);
  if (mEdgeLeft != EdgeNone && H - tl.height - bl.height > 0)
    DrawPiece(LeftEdge, rect(X, Y + tl.height, left.width, H - tl.height - bl.height), mEdgeLeft == EdgeTiled,
              color);
  if (mEdgeRight != EdgeNone && H - tr.height - br.height > 0)
    DrawPiece(RightEdge, rect(X + W - right.width, Y + tr.height, right.width, H - tr.height - br.height),
              mEdgeRight == EdgeTiled, color);

  // Corners come last and are never scaled. In a target 15 wide with corners of 10 the top edge is
  // left out and the right corner covers 5 pixels of the left one.
  DrawPiece(TopLeftCorner, rect(X, Y, tl.width, tl.height), false, color);
  DrawPiece(TopRightCorner, rect(X + W - tr.width, Y, tr.width, tr.height), false, color);
  DrawPiece(BottomLeftCorner, rect(X, Y + H - bl.height, bl.width, bl.height), false, color);
  DrawPiece(BottomRightCorner, rect(X + W - br.width, Y + H - br.height, br.width, br.height), false, color);
}

}  // namespace GUI
