/*
 * Turns content values that would break an animation into usable ones and reports each replacement
 * through LogObjectValue, which the scene objects also call directly. CreatePhaseAnims builds on
 * the frame rate check, while DrawSpriteZoomed stands apart and only draws.
 */
#include "game/objects/ObjectHelpers.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "game/SpyObject.h"
#include "game/SpyRoom.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_anim.h"
#include "orvex/gfx/a_imagemanager.h"

void LogObjectValue(const SpyObject& object, const char* where, const char* format, ...) {
  // Longer messages are cut to 511 characters. The object must belong to a room, as its name is
  // read without a test.
  char message[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  a_log("%s - room '%s' object '%s': %s", where, object.GetRoom()->GetName().c_str(), object.GetName().c_str(),
        message);
}

uint32_t CheckedFramesCount(const SpyObject& object, const char* where, const char* key, int value,
                            const aRect& rect) {
  // An empty rectangle still counts as one column, so the result is at least 1. With width 40, a
  // value of 50 becomes 40 and 0 becomes 1.
  const int most = rect.width > 0 ? int(rect.width) : 1;
  if (value >= 1 && value <= most) return uint32_t(value);
  const int count = value < 1 ? 1 : most;
  LogObjectValue(object, where, "%s %d out of range, set to %d", key, value, count);
  return uint32_t(count);
}

float CheckedFps(const SpyObject& object, const char* where, const char* key, float fps) {
  if (std::isfinite(fps) && fps > 0) return fps;
  LogObjectValue(object, where, "%s: frame rate %g out of range, set to %g", key, double(fps), double(FALLBACK_FPS));
  return FALLBACK_FPS;
}

void CreatePhaseAnims(const SpyObject& object, const char* where, aOptionsFile& ini, aImageManager& images,
                      aAnim (&phases)[3]) {
  for (int i = 0; i < 3; ++i) {
    const std::string key = "Anim" + std::to_string(i + 1) + "Params";
    int width = 0, height = 0, count = 0;
    float fps = 0;
    // Fields that are missing stay 0; a missing rate then becomes the fallback of 10, or 0.1 s a
    // frame.
    std::sscanf(ini.getFromCurrentSection(key).c_str(), "%d %d %d %f", &width, &height, &count, &fps);
    const std::string image = object.GetName() + "_" + std::to_string(i + 1);
    phases[i].create(images.GetImage(image, object.GetRoom()->GetName()), nullptr, width, height, count);
    phases[i].setFrameTime(1 / CheckedFps(object, where, key.c_str(), fps));
    phases[i].setMode(0);
  }
}

void DrawSpriteZoomed(aSprite& sprite, float x, float y, float s) {
  D3DXVECTOR2 zoom(s, s);
  // Half the growth goes to each side: at scale 1.5 a 40 pixel wide frame moves 10 to the left.
  sprite.drawf(x + (1 - s) * float(sprite.getWidth()) / 2, y + (1 - s) * float(sprite.getHeight()) / 2, 0xFFFFFFFFu,
               &zoom, 0, nullptr);
}
