// The hidden-object room's readers: the room folder's "objects.ini" and "items.ini", the
// level file it loads with (its "Room." section) and its saved state. Each entry builds the
// room "fz" on a small folder of its own in which one file is the input, loads it for a
// level, plays and draws a few frames, saves it, loads the save back and loads it again.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "game/GameApp.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyRoom.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/locale/a_localeserver.h"

namespace {

// An uncompressed 32-bit TGA with an opaque disc on a clear ground, so that hit tests see
// both.
std::string discTga(int w, int h) {
  std::string s(18, '\0');
  s[2] = 2;
  s[12] = char(w);
  s[14] = char(h);
  s[16] = 32;
  s[17] = 0x28;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = 2 * x - w, dy = 2 * y - h;
      const bool in = dx * dx + dy * dy < w * h;
      s += in ? "\x40\x80\xC0\xFF" : std::string(4, '\0');
    }
  return s;
}

// Every kind of object the demo rooms use: pictures, a shadow, a container, a body that
// shows others.
const char* const kObjects =
    "[cup]\nClass=Image\nImage=things\nRect=0 0 16 16\nX=40\nY=50\n"
    "[#s_cup]\nClass=Image\nImage=things\nRect=16 0 16 16\nX=44\nY=54\nAlpha=40\n"
    "[pen]\nClass=Image\nImage=things\nX=100\nY=20\nHotspot=3 4\nDragAngle=30\n"
    "[cap]\nClass=Image\nImage=things\nRect=8 8 8 8\nX=120\nY=20\nVanish=0\n"
    "[ink]\nClass=Image\nImage=things\nX=140\nY=20\nPickupSound=drip\n"
    "[key]\nClass=Image\nImage=things\nX=200\nY=300\nDropDistance=20 20\nMoveToTop=1\n"
    "[box]\nClass=Image\nImage=things\nX=300\nY=300\nItemClickOnly=0\nPosInContainer=1\n"
    "[star]\nClass=Image\nImage=things\nX=500\nY=500\n"
    "[body]\nClass=MarisseBody\nImage=things\nX=600\nY=100\nObjects=hat, coat\n"
    "[hat]\nClass=Image\nImage=things\nX=610\nY=90\n"
    "[coat]\nClass=Image\nImage=things\nX=600\nY=120\n";

// A click find, a three-object item, a key dragged into a box, a bonus item, a clue, a
// find-once item, texts per count, messages and objects set going.
const char* const kItems =
    "[cup]\nObject=cup\nMessage0=-\nHasTip=1\n"
    "[pen]\nObject=pen, cap, ink\nDiffLevel=2\nMessage1=#things\n"
    "[key]\nObject=key\nContainer=box\nObjectsToActivate=box\nDiffLevel=0\n"
    "[star]\nObject=star\nBonus=1\n"
    "[body]\nObject=body\nClue=1\nObjectsToActivate=hat coat\n"
    "[hat]\nObject=hat, coat\nContainer=<none> coat\nFindOnce=1\nDiffLevel=0\n";

const char* const kLevel =
    "[General]\nTime=600\n"
    "[Room.fz]\nHiddenObjects=hat, coat\nMustBeItems=star, body\nMustNotBeItems=nothing\nItemsCount=1 1 1\n"
    "CompositeLimit=3\nHidden=0\n";

const char* const kLocale =
    "cup = \"a cup\"\npen_1 = \"a pen\"\npen_2 = \"two pieces\"\npen_3 = \"three pieces\"\nstar = \"a star\"\n";

// The game's application with its image and sound managers, made once: a room and its
// objects find them there.
GameApp& roomApp() {
  fuzz::needGraphServer();
  fuzz::needSoundKit();
  static GameApp* app = [] {
    auto* game = static_cast<GameApp*>(aApplication::GetInstance());
    game->mImageMan = new aImageManager();
    game->mSoundMan = new aSoundManager();
    return game;
  }();
  return *app;
}

struct Folder {
  std::string objects = kObjects;
  std::string items = kItems;
  std::string level = kLevel;
};

// Writes the room folder and the level file, with data: on the entry's folder.
std::string writeFolder(const Folder& f) {
  fuzz::put("rooms/fz/images/ImageList.txt", "things.tga 8888 8888\nbackground.tga 8888 8888\n");
  fuzz::put("rooms/fz/images/things.tga", discTga(32, 32));
  fuzz::put("rooms/fz/images/background.tga", discTga(64, 48));
  fuzz::put("rooms/fz/sounds/SoundList.txt", "");
  fuzz::put("rooms/fz/sounds/ambient.ini", "[general]\nmusvolume=0.5\n");
  fuzz::put("loc/room_fz.txt", kLocale);
  fuzz::put("rooms/fz/objects.ini", f.objects);
  fuzz::put("rooms/fz/items.ini", f.items);
  aFileServer::instance()->setAssign("data", fuzz::workDir());
  return fuzz::put("levels/01.ini", f.level);
}

// Frames of play and drawing, a visit, the end of the level.
void play(SpyRoom& room) {
  room.Enter(nullptr);
  for (int i = 0; i < 6; ++i) {
    room.Update(i == 3 ? 12.0f : 0.2f);
    room.Render();
  }
  room.UpdateItemsList(true);
  for (const SpyRoom::Item& item : room.GetItemsToFound()) {
    room.FindItemByName(item.mName, true);
    item.GetMainObject();
  }
  for (SpyObject* object : room.GetRoomObjects()) room.FindItemByObject(object);
  room.IsClear();
  room.Exit(nullptr);
  room.OnLevelCompleted();
}

// The room saved and loaded back through a save file.
void saveAndLoad(SpyRoom& room) {
  const std::string path = fuzz::workDir() + "room.dat";
  SaveLoadSystem sl(2);
  sl.BeginSave(path, SAVE_FORMAT_VERSION);
  sl.SaveEntity(&room);
  sl.Finish();
  if (sl.BeginLoad(path, SAVE_FORMAT_VERSION)) {
    sl.LoadEntity(&room);
    sl.Finish();
  }
}

// The whole life of the room on the folder; savedFile, when given, is loaded after the
// first level load, as the game applies a saved game.
void runRoom(const Folder& folder, const std::string* savedFile = nullptr) {
  roomApp();
  aLocaleServer* locale = aLocaleServer::instance() ? nullptr : new aLocaleServer();
  {
    aOptionsFile level(writeFolder(folder));
    SpyRoom room("fz");
    room.LoadResources(level);
    if (savedFile) {
      SaveLoadSystem sl(3);
      if (sl.BeginLoad(*savedFile, SAVE_FORMAT_VERSION)) {
        sl.LoadEntity(&room);
        sl.Finish();
      }
    }
    play(room);
    saveAndLoad(room);
    play(room);
    room.UnloadResources();
    // The next level: what was found for good stays away, until the game resets.
    room.LoadResources(level);
    play(room);
    room.Reset();
    room.UnloadResources();
  }
  delete locale;
  aFileServer::instance()->setAssign("data", "home:gameres/");
}

}  // namespace

int fuzz_roomobjects(const uint8_t* data, size_t size) {
  Folder f;
  f.objects.assign(reinterpret_cast<const char*>(data), size);
  runRoom(f);
  return 0;
}

int fuzz_roomitems(const uint8_t* data, size_t size) {
  Folder f;
  f.items.assign(reinterpret_cast<const char*>(data), size);
  runRoom(f);
  return 0;
}

int fuzz_levelroom(const uint8_t* data, size_t size) {
  Folder f;
  f.level.assign(reinterpret_cast<const char*>(data), size);
  runRoom(f);
  return 0;
}

// The input as a save file in either form (fuzz::saveFileBytes).
int fuzz_roomsave(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::saveFileBytes(data, size);
  fuzz::needApplication();
  const std::string saved = fuzz::put("saved.dat", bytes);
  runRoom(Folder(), &saved);
  return 0;
}
