#pragma once
#include "../p_gl.h"

namespace platform {

// The main display as SDL sees it (display 0).
class SdlDisplay : public Display {
 public:
  bool currentMode(DisplayMode& out) override;
  std::vector<DisplayMode> modes() override;
};

}  // namespace platform
