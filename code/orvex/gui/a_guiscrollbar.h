#pragma once
// A bar showing which part of a longer document is visible: document size, page size and
// position in document units. Its look is its children: a thumb (name + "_auto_thumb")
// whose length is the page's share and whose place is the position, and optional increase
// and decrease buttons ("_auto_incbtn", "_auto_decbtn"). It draws nothing itself.
#include <string>

#include "orvex/gui/a_guiwidget.h"

namespace GUI {

// A thumb dragged with the left button along one axis; the scroll bar and the slider share it.
class ThumbDrag {
 public:
  // The press on the thumb: true when tracking starts.
  bool press(const EventArgs& args, bool vertical);
  // The release: true when tracking ends.
  bool release(const EventArgs& args);
  // One move while tracking: c the thumb coordinate, range its free length. The thumb
  // follows only while the pointer is on the far side of its grab point, so overshooting an
  // end does not pull it back. True, with the new coordinate, when it moves.
  bool move(const EventArgs& args, bool vertical, int c, int range, int* next) const;

 private:
  bool mPressed = false;
  int32_t mGrab = 0;
};

class Scrollbar : public Widget {
 public:
  static constexpr const char* EventThumbTrackStarted = "ThumbTrackStarted";
  static constexpr const char* EventThumbTrackFinished = "ThumbTrackFinished";
  static constexpr const char* EventPositionChanged = "PositionChanged";

  explicit Scrollbar(const std::string& name);
  ~Scrollbar() override {}
  static Widget* Create(const std::string& name);

  void EndFillProperties() override;
  const char* GetClassName() const override { return "Scrollbar"; }
  bool IsClassA(const std::string& name) const override { return name == "Scrollbar" || Widget::IsClassA(name); }
  void Initialize() override;

  void SetDocumentSize(float size);
  void SetPageSize(float size);
  // Clamped to [0, document - page], 0 when the document fits; an unchanged value moves
  // nothing and launches nothing.
  void SetPosition(float position);
  float GetPosition() const { return mPosition; }
  float GetPageSize() const { return mPageSize; }
  float GetDocumentSize() const { return mDocumentSize; }
  void SetStepValue(float step) { mStepValue = step; }
  float GetStepValue() const { return mStepValue; }
  void SetVertical(bool vertical) { mVertical = vertical; }
  bool IsVertical() const { return mVertical; }
  void SetAutoHideEnabled(bool autoHide) { mAutoHideEnabled = autoHide; }
  bool IsAutoHideEnabled() const { return mAutoHideEnabled; }
  void SetThumbStretchEnabled(bool stretch) { mStretchEnabled = stretch; }
  bool IsThumbStretchEnabled() const { return mStretchEnabled; }


 protected:
  virtual bool HandleThumbMouseDown(const EventArgs& args);
  virtual bool HandleThumbMouseUp(const EventArgs& args);
  virtual bool HandleThumbMouseMove(const EventArgs& args);
  virtual bool HandleIncButtonClick(const EventArgs& args);
  virtual bool HandleDecButtonClick(const EventArgs& args);
  virtual void OnThumbTrackStarted(WidgetEventArgs& args);
  virtual void OnThumbTrackFinished(WidgetEventArgs& args);
  virtual void OnPositionChanged(WidgetEventArgs& args);

  // Thumb length and visibility from document and page, then the thumb placed from the
  // position clamped to the new range.
  void UpdateParams();

  Widget* mIncButton = nullptr;
  Widget* mDecButton = nullptr;
  Widget* mThumb = nullptr;
  float mPageSize = 0;
  float mDocumentSize = 0;
  float mPosition = 0;
  float mStepValue = 0;
  bool mVertical = false;
  bool mAutoHideEnabled = false;
  bool mStretchEnabled = true;
  ThumbDrag mDrag;
  // The thumb was hidden and the buttons disabled because the document fitted: they come
  // back when it no longer does.
  bool mPartsHiddenByFit = false;
  Property mPropertyVertical, mPropertyStepValue, mPropertyStretch, mPropertyAutoHide;

 private:
  float MaxPosition() const;
  int Length() const { return int(mVertical ? GetHeight() : GetWidth()); }
  int ThumbLength() const { return int(mVertical ? mThumb->GetHeight() : mThumb->GetWidth()); }
  int ThumbRange() const;
  int ThumbCoordinate() const { return mVertical ? mThumb->GetY() : mThumb->GetX(); }
  void SetThumbCoordinate(int c);
  void SetThumbLength(int length);
  void PlaceThumb();
};

}  // namespace GUI
