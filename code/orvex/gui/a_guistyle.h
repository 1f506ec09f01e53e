#pragma once
// A reusable frame cut from one image into nine pieces: corners at their size, edges and
// interior stretched or tiled over any rectangle.
#include "orvex/gui/a_guipropertyset.h"
#include "orvex/kernel/a_types.h"

class aImage;

namespace GUI {

class Style : public PropertySet {
 public:
  enum Fragment {
    TopLeftCorner = 0,
    TopRightCorner = 1,
    BottomLeftCorner = 2,
    BottomRightCorner = 3,
    LeftEdge = 4,
    TopEdge = 5,
    RightEdge = 6,
    BottomEdge = 7,
    Interior = 8,
    NumFragments = 9,
  };
  enum FillType { FillInvalid = 0, FillNone = 1, FillStretched = 2, FillTiled = 3 };
  enum EdgeType { EdgeInvalid = 0, EdgeNone = 1, EdgeStretched = 2, EdgeTiled = 3 };

  Style();
  ~Style() override {}

  void EndFillProperties() override;
  // Draws into the screen rectangle; the colour modulates the image.
  virtual void Render(const aRect* destRect, unsigned long color);

  static EdgeType StringToEdgeType(const char* str);
  static FillType StringToFillType(const char* str);

  aImage* GetImage() const { return mImage; }
  const aRect& GetFragmentRect(Fragment fragment) const { return mFragmentRect[fragment]; }
  FillType GetFillType() const { return mFillType; }
  EdgeType GetEdgeType(Fragment edge) const;

 private:
  // One piece over its target: tiled, or stretched (a target of the piece's size draws it
  // unscaled).
  void DrawPiece(Fragment fragment, const aRect& target, bool tiled, unsigned long color) const;

  aImage* mImage = nullptr;
  aRect mFragmentRect[NumFragments];
  FillType mFillType = FillNone;
  EdgeType mEdgeLeft = EdgeNone, mEdgeTop = EdgeNone, mEdgeRight = EdgeNone, mEdgeBottom = EdgeNone;
  Property mPropertyFillType, mPropertyAutoSlice, mPropertyEdgeGlobal, mPropertyImage;
  Property mPropertyFragment[NumFragments];
  Property mPropertyEdgeType[4];
};

}  // namespace GUI
