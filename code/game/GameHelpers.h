// Small helpers shared by rooms, puzzles and screens: fetching whole lists of
// named images or sounds, the local time, the flip scale of a turning card, the puzzles'
// angle wraps, widget lookup and event binding, and locale texts.
#pragma once

#include <ctime>
#include <string>

#include "orvex/gui/a_guievent.h"

class aImageManager;
class aSound;
class aSoundManager;
namespace GUI {
class EventArgs;
class Widget;
}

// Entries: name, [group when groupName is null,] address of the caller's
// pointer; the list ends with a null name. A missing resource leaves null.
void InitImagesList(aImageManager& im, const char* groupName, ...);
void InitSoundsList(aSoundManager& sm, const char* groupName, ...);

// The current local calendar time, with tm_year as the full year.
void GetLocalTime(tm& localTime);

// A sound of a list that may be missing: played once with its own volume and pan; looped
// unless it already plays; stopped when it plays.
void PlayOnce(aSound* s);
void PlayLooped(aSound* s);
void StopPlaying(aSound* s);

// Multiplies scale by the flip factor of angle; true when the back face shows.
bool ModifyScale(float& scale, float angle);

// The counter-clockwise screen angle of the offset (dx, dy), the screen's y turned upwards,
// in [0, 2 pi).
float ScreenAngle(int dx, int dy);
// One-step wraps: an angle into [0, 2 pi), a difference of angles into [-pi, pi]. Callers
// pass values at most one turn outside the range.
float NormalizeAngle(float a);
float NormalizeAngleDelta(float d);

// The room a night room stands for: the name without a trailing "_night" (any case); other
// names unchanged.
std::string DayRoomName(const std::string& room);

// The descendant (not recursive: the child) of that name; null without a parent.
GUI::Widget* FindWidget(GUI::Widget* parent, const char* name, bool recursive = true);
// The widget an event is about; null for an event of no widget.
GUI::Widget* EventWidget(const GUI::EventArgs& e);
// Shows or hides the widget; nothing for a missing one.
void SetWidgetVisible(GUI::Widget* w, bool visible);
// Subscribes the target's handler to the widget's event; nothing for a missing widget, so a
// script without the widget leaves the feature silent instead of crashing.
template <class W, class Handler, class Target>
void SubscribeIfPresent(W* w, const char* event, Handler handler, Target* target) {
  if (w) w->SubscribeEvent(event, GUI::Subscriber(handler, target));
}

// The locale text of the key; empty without a locale server (the server logs a missing key).
std::wstring LocText(const std::string& key);
