// Small helpers shared by rooms, puzzles and screens: fetching whole lists of
// named images or sounds, the local time, the flip scale of a turning card, widget lookup
// and locale texts.
#pragma once

#include <ctime>
#include <string>

class aImageManager;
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

// Multiplies scale by the flip factor of angle; true when the back face shows.
bool ModifyScale(float& scale, float angle);

// The descendant (not recursive: the child) of that name; null without a parent.
GUI::Widget* FindWidget(GUI::Widget* parent, const char* name, bool recursive = true);
// The widget an event is about; null for an event of no widget.
GUI::Widget* EventWidget(const GUI::EventArgs& e);
// Shows or hides the widget; nothing for a missing one.
void SetWidgetVisible(GUI::Widget* w, bool visible);

// The locale text of the key; empty without a locale server (the server logs a missing key).
std::wstring LocText(const std::string& key);
