// The loading picture with its progress bar. Loading runs inside one frame on the main
// thread, so the bar draws and presents frames of its own, between the file loads, at most
// one every 0.1 s besides the first and the last.
#pragma once

#include "orvex/kernel/a_time.h"

class aGraphServer;
class aImage;

class LoadingBar {
 public:
  LoadingBar() = delete;

  static void Create(aGraphServer* _gs, aImage* _image, aImage* _progress, int _dx, int _dy);
  static void Reset(int filesTotal);
  // The file-loaded callback of the image and sound managers: filesLeft is the count still
  // to come in the list (-1 only draws). Always true.
  static bool UpdateRender(int filesLeft);

 private:
  static aGraphServer* gs;
  static aImage* img_i;
  static aImage* img_p;
  static int dx, dy;
  static unsigned int nTotal;
  static unsigned int nLoaded;
  static aTime timer;
};
