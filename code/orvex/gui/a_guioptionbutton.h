#pragma once
// A button stepping through a list of option texts: the caption at the left, the current
// option at the right; a left click selects the next option, a right click the previous
// one, both wrapping, and each change launches "OptionChanged".
#include <string>
#include <vector>

#include "orvex/gui/a_guibuttonbase.h"

namespace GUI {

class OptionButton : public ButtonBase {
 public:
  static constexpr const char* EventOptionChanged = "OptionChanged";

  explicit OptionButton(const std::string& name);
  ~OptionButton() override {}
  static Widget* Create(const std::string& name) { return new OptionButton(name); }

  const char* GetClassName() const override { return "OptionButton"; }
  bool IsClassA(const std::string& name) const override {
    return name == "OptionButton" || ButtonBase::IsClassA(name);
  }
  void RenderSelf() override;

  unsigned GetOptionsCount() const { return unsigned(mOptions.size()); }
  // Appends; the current option stays as it is. Returns the new option's index.
  unsigned AddOption(const std::wstring& text);
  // Keeps the current option when another one goes; removing the current one selects the
  // option that takes its place (the new last one at the end, none when the list empties).
  void RemoveOption(unsigned index);
  void CleanupOptions();
  int GetOptionIndex() const { return mOptionIndex; }
  // -1 .. count - 1; anything else is ignored. Launches nothing.
  void SetOptionIndex(int index);

 protected:
  void OnMouseClick(MouseEventArgs& args) override;
  virtual void OnOptionChanged(WidgetEventArgs& args);

  int mOptionIndex = -1;
  std::vector<std::wstring> mOptions;
};

}  // namespace GUI
