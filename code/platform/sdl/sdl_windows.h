#pragma once
#include "../p_window.h"

namespace platform {

// Window operations on SDL windows (WindowRef is an SDL_Window*).
class SdlWindows : public Windows {
 public:
  void bringToFront(WindowRef w) override;
  void dispose(WindowRef w) override;
  void collapse(WindowRef w, bool collapsed) override;
};

}  // namespace platform
