// One piece of evidence on a page of the evidence room: a picture button whose normal and
// hover looks are the two halves of one picture of the group "evidences" (side by side, or
// stacked with "Layout" "vertical"), clickable only inside the object's outline, read from
// the mask "data:images/evidences/regions/" + the picture's name + ".bmp".
#pragma once

#include <string>

#include "orvex/gui/a_guiimagebutton.h"

class Evidence : public GUI::ImageButton {
 public:
  explicit Evidence(const std::string& name);
  ~Evidence() override;
  static GUI::Widget* Create(const std::string& name) { return new Evidence(name); }

  void EndFillProperties() override;
  const char* GetClassName() const override { return "Evidence"; }
  bool IsClassA(const std::string& className) const override {
    return className == "Evidence" || GUI::ImageButton::IsClassA(className);
  }
};
