/*
 * Null-tolerant wrappers around sounds, widgets and locale texts, next to list loaders and angle
 * arithmetic in radians. Nothing is kept between calls. The sound and widget helpers accept a null
 * pointer, so the result of a failed lookup can be passed straight on.
 */
#include "GameHelpers.h"

#include <cmath>
#include <cstdarg>
#include <string>
#include <strings.h>

#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/locale/a_localeserver.h"

// The arguments are read strictly as name, optional group, target and are not type-checked, so one
// left out shifts the reads that follow it.
void InitImagesList(aImageManager& im, const char* groupName, ...) {
  va_list args;
  va_start(args, groupName);
  while (const char* name = va_arg(args, const char*)) {
    const char* group = groupName ? groupName : va_arg(args, const char*);
    aImage** target = va_arg(args, aImage**);
    *target = im.GetImage(name, group ? group : "");
  }
  va_end(args);
}

void InitSoundsList(aSoundManager& sm, const char* groupName, ...) {
  va_list args;
  va_start(args, groupName);
  while (const char* name = va_arg(args, const char*)) {
    const char* group = groupName ? groupName : va_arg(args, const char*);
    aSound** target = va_arg(args, aSound**);
    *target = sm.GetSound(name, group ? group : "");
  }
  va_end(args);
}

void GetLocalTime(tm& localTime) {
  time_t now = time(nullptr);
  tm t{};
  localtime_r(&now, &t);
  localTime = t;
  // The result no longer suits mktime or strftime, which count years from 1900.
  localTime.tm_year += 1900;
}

std::string DayRoomName(const std::string& room) {
  static const char kNightSuffix[] = "_night";
  const size_t length = sizeof kNightSuffix - 1;
  if (room.size() < length || strcasecmp(room.c_str() + room.size() - length, kNightSuffix) != 0) return room;
  return room.substr(0, room.size() - length);
}

void PlayOnce(aSound* s) {
  if (s) s->play(false, -1, -2);
}

void PlayLooped(aSound* s) {
  if (s && !s->isPlaying()) s->play(true, -1, -2);
}

void StopPlaying(aSound* s) {
  if (s && s->isPlaying()) s->stop();
}

float ScreenAngle(int dx, int dy) {
  // Straight up on screen, (0, -5), gives -pi/2, negated to pi/2; straight down, (0, 5), gives
  // -pi/2 after negation and is lifted to 3 pi/2.
  const float a = -float(std::atan2(double(dy), double(dx)));
  return a < 0 ? a + 6.2831855f : a;
}

float NormalizeAngle(float a) {
  const float turn = 6.2831855f;
  if (a >= turn) return a - turn;
  if (a < 0) return a + turn;
  return a;
}

float NormalizeAngleDelta(float d) {
  const float pi = 3.1415927f, turn = 6.2831855f;
  if (d < -pi) return d + turn;
  if (d > pi) return d - turn;
  return d;
}

bool ModifyScale(float& scale, float angle) {
  const float h = 1.5707964f;
  // Each quarter turn is a straight ramp: 1 to 0, 0 to 1, 1 to 0, 0 to 1, with the back showing in
  // the middle two. At 3 pi/4 the factor is 0.5 and the result true. Angles must not be negative,
  // since fmod keeps the sign.
  float a = std::fmod(angle, 4 * h);
  if (a < h) {
    scale *= 1 - a / h;
    return false;
  }
  if (a < 2 * h) {
    scale *= (a - h) / h;
    return true;
  }
  if (a < 3 * h) {
    scale *= (3 * h - a) / h;
    return true;
  }
  scale *= (a - 3 * h) / h;
  return false;
}

GUI::Widget* FindWidget(GUI::Widget* parent, const char* name, bool recursive) {
  return parent ? parent->GetChild(name, recursive) : nullptr;
}

GUI::Widget* EventWidget(const GUI::EventArgs& e) {
  const auto* args = dynamic_cast<const GUI::WidgetEventArgs*>(&e);
  return args ? args->widget : nullptr;
}

void SetWidgetVisible(GUI::Widget* w, bool visible) {
  if (w) w->SetVisible(visible);
}

std::wstring LocText(const std::string& key) {
  aLocaleServer* locale = aLocaleServer::instance();
  return locale ? locale->getString(key) : std::wstring();
}
