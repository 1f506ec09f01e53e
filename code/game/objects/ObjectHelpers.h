// Small pieces several scene-object classes share: a log line about a content value that an
// object refused or changed (naming the object and its room, so the room file can be
// mended), the checks of the frame counts and frame rates the object files give, and the
// found object's frame grown about its centre.
#pragma once

#include <cstdint>

#include "orvex/kernel/a_types.h"

class SpyObject;
class aAnim;
class aImageManager;
class aOptionsFile;
class aSprite;

// "<where> - room '<room>' object '<name>': <message>".
void LogObjectValue(const SpyObject& object, const char* where, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Frames laid side by side in a rectangle: at least one, at most one per pixel column, so
// that a cell is never 0 pixels wide (nor a draw loop billions long). Out of range: logged.
uint32_t CheckedFramesCount(const SpyObject& object, const char* where, const char* key, int value,
                            const aRect& rect);

// A frame rate of 0 or less (or not a number) would give no usable frame time: logged and
// replaced by FALLBACK_FPS.
constexpr float FALLBACK_FPS = 10.0f;
float CheckedFps(const SpyObject& object, const char* where, const char* key, float fps);

// The three phases of a visitor from "Anim1Params" to "Anim3Params" ("w h count fps") of the
// current section, cut from the pictures "<name>_1" to "<name>_3" of the object's room,
// each played once; the frame rates checked.
void CreatePhaseAnims(const SpyObject& object, const char* where, aOptionsFile& ini, aImageManager& images,
                      aAnim (&phases)[3]);

// The current frame at scale s, its centre kept where the unscaled frame's centre is, in
// opaque white: the pick-up zoom of objects drawn from a sprite.
void DrawSpriteZoomed(aSprite& sprite, float x, float y, float s);
