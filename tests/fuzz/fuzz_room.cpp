// The hidden-object room's readers: the room folder's "objects.ini" and "items.ini", the
// level file it loads with (its "Room." section), its saved state and the fireworks' show
// file. Each entry builds the room "fz" on a small folder of its own in which one file is the
// input, loads it for a level, plays and draws a few frames, saves it, loads the save back
// and loads it again.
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
#include "orvex/particles/a_particlesmanager.h"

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

// A mono 16-bit WAV of a few samples.
std::string tinyWav() {
  const uint32_t samples = 64, bytes = samples * 2;
  auto word = [](uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char(v >> (8 * i) & 0xFF);
    return s;
  };
  return "RIFF" + word(36 + bytes, 4) + "WAVEfmt " + word(16, 4) + word(1, 2) + word(1, 2) + word(22050, 4) +
         word(44100, 4) + word(2, 2) + word(16, 2) + "data" + word(bytes, 4) + std::string(bytes, '\x10');
}

// Every kind of object the demo rooms use: pictures, a shadow, a container, a body that
// shows others; and a section for every other class with each of its keys: animations,
// the clock, containers, visitors, the flag, the decorative objects and the fireworks.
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
    "[coat]\nClass=Image\nImage=things\nX=600\nY=120\n"
    "[door]\nClass=Animation\nImage=things\nFrameSize=8 8\nFrameCount=6\nFPS=10\nPlayMode=2\nHiddenObj=coin\n"
    "SaveState=1\nItemClickOnly=0\nX=700\nY=100\n"
    "[coin]\nClass=Image\nImage=things\nRect=0 0 8 8\nX=702\nY=102\n"
    "[loop]\nClass=Animation\nImage=things\nFrameSize=16 16\nFrameCount=4\nFPS=8\nPlayMode=0\nSaveState=0\nX=0\nY=0\n"
    "[moth]\nClass=Butterfly\nImage=things\nFrameSize=8 8\nFrameCount=8\nFPS=12\nPlayMode=1\nMPS=20\nIdleTime=0.5 2\n"
    "VarFrames=2\nX=50\nY=400\n"
    "[clock]\nClass=Clock\nImage=things\nRect=0 0 32 8\nLayers=bsmh\nDragHotspot=4 4\nX=60\nY=60\n"
    "[chest]\nClass=Container\nImage=things\nFramesCount=4\nContainerFrames=0, 1\nX=320\nY=300\n"
    "[pile]\nClass=HeapContainer\nImage=things\nFramesCount=4\nHeapInFront=1\nX=360\nY=300\n"
    "[nut]\nClass=Image\nImage=things\nX=380\nY=360\nPosInContainer=2\n"
    "[couple]\nClass=CoupleDancing\nAnimParams=8 8 4 10\nOccurenceTime=0.2 0.5\nX=400\nY=200\n"
    "[birds]\nClass=LoveBirds\nAnim1Params=8 8 4 10\nAnim2Params=8 8 4 12.5\nAnim3Params=8 8 4 10\nAnim2xy=3 4\n"
    "Anim3xy=-2 1\nLoopTime=0.5 1\nOccurenceTime=0.2 0.5\nX=420\nY=220\n"
    "[mouse]\nClass=Mouse\nAnim1Params=8 8 4 10\nAnim2Params=8 8 4 10\nAnim3Params=8 8 4 10\nAnim2x=5\nAnim3x=-5\n"
    "XRange=200 400\nYRange=-100\nOccurenceTime=0.2 0.5\nX=0\nY=0\n"
    "[flag]\nClass=Flag\nImage=things\nRightMount=1\nHorAmplitude=3\nVerAmplitude=2\nPeriodsCount=1.5\nLoopTime=2\n"
    "DistColsCount=5\nX=440\nY=40\n"
    "[sky]\nClass=MovingClouds\nImage=things\nRect=0 0 16 8\nAreaWidth=100\nSpeed=-30\nX=460\nY=10\n"
    "[lid]\nClass=Panel\nImage=things\nPopDistance=10\nPopTime=0.3\nSlideDistance=20\nSlideTime=0.5\n"
    "PickupSound=drip\nItemClickOnly=0\nHintHotspot=4 4\nX=480\nY=300\n"
    "[fire]\nClass=Particles\nSystem=glow\nEmitterSize=5 3\nX=500\nY=500\n"
    "[veg]\nClass=Vegetables\nImage=things\nCount=4\nPeriodTime=0.4\nAmplitude=2 5\nInterval=0.2 0.5\nX=520\nY=520\n"
    "[spot]\nClass=Zaloupe\nHitDistance=12\nX=540\nY=540\n"
    "[show]\nClass=Fireworks\nX=0\nY=0\n";

// A click find, a three-object item, a key dragged into a box, a bonus item, a clue, a
// find-once item, texts per count, messages and objects set going.
const char* const kItems =
    "[cup]\nObject=cup\nMessage0=-\nHasTip=1\n"
    "[pen]\nObject=pen, cap, ink\nDiffLevel=2\nMessage1=#things\n"
    "[key]\nObject=key\nContainer=box\nObjectsToActivate=box\nDiffLevel=0\n"
    "[star]\nObject=star\nBonus=1\n"
    "[body]\nObject=body\nClue=1\nObjectsToActivate=hat coat\n"
    "[hat]\nObject=hat, coat\nContainer=<none> coat\nFindOnce=1\nDiffLevel=0\n"
    "[nut]\nObject=nut\nContainer=pile\nObjectsToActivate=lid door\n"
    "[veg]\nObject=veg\n"
    "[sky]\nObject=sky\n";

const char* const kLevel =
    "[General]\nTime=600\n"
    "[Room.fz]\nHiddenObjects=hat, coat\nMustBeItems=star, body\nMustNotBeItems=nothing\nItemsCount=1 1 1\n"
    "CompositeLimit=3\nHidden=0\n";

// Two kinds of rocket, the second without burst; a gap in the launch sounds.
const char* const kShow =
    "[shot_type]\nname=red\nps_bullet=rocket\nps_trail=trail\nps_trail2=trail\nps_explode=burst\n"
    "snd_launch1=drip\nsnd_launch2=pop\nsnd_launch4=drip\nsnd_explode1=pop\n"
    "[shot_type]\nname=dud\nps_bullet=rocket\nps_trail=trail\n"
    "[red]\ndelay=0.1\nangle=270\nx=300\ny=500\n"
    "[dud]\ndelay=0.5\nangle=250\nx=320\ny=500\n"
    "[red]\ndelay=0\nangle=290\nx=340\ny=500\n";

// The particle templates the objects name: a steady glow (also the panel's effect, "fz_" +
// its name) and a rocket with its trail and burst.
const char* const kParticleTemplates =
    "[glow]\nSystem=glow.txt\n[fz_lid]\nSystem=burst.txt\n[rocket]\nSystem=rocket.txt\n[trail]\nSystem=trail.txt\n"
    "[burst]\nSystem=burst.txt\n";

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
    fuzz::put("particles/glow.txt", "max_particles 30\nfps 30\nemitter_life -1\nemit_per_sec 10\nparticle_life 1 1\n");
    fuzz::put("particles/rocket.txt",
              "max_particles 1\nfps 30\nemitter_life 0\nemit_per_sec 1\nparticle_life 0.4 0.4\nvelocity 200 200\n");
    fuzz::put("particles/trail.txt", "fps 30\nemitter_life -1\nemit_per_sec 20\nparticle_life 0.2 0.2\n");
    fuzz::put("particles/burst.txt", "fps 30\nemitter_life 0\nemit_per_sec 20\nparticle_life 0.3 0.3\n");
    game->mParticlesMan = new aParticlesManager(fuzz::put("particles/config.ini", kParticleTemplates),
                                                fuzz::workDir() + "particles/", game->mImageMan);
    return game;
  }();
  return *app;
}

struct Folder {
  std::string objects = kObjects;
  std::string items = kItems;
  std::string level = kLevel;
  std::string show = kShow;
};

// Writes the room folder and the level file, with data: on the entry's folder.
std::string writeFolder(const Folder& f) {
  // The visitors' pictures are named after them: "couple", "birds_1" to "mouse_3".
  std::string images = "things.tga 8888 8888\nbackground.tga 8888 8888\n";
  for (const char* name : {"couple", "birds_1", "birds_2", "birds_3", "mouse_1", "mouse_2", "mouse_3"}) {
    images += std::string(name) + ".tga 8888 8888\n";
    fuzz::put(std::string("rooms/fz/images/") + name + ".tga", discTga(32, 16));
  }
  fuzz::put("rooms/fz/images/ImageList.txt", images);
  fuzz::put("rooms/fz/images/things.tga", discTga(32, 32));
  fuzz::put("rooms/fz/images/background.tga", discTga(64, 48));
  // The pick-up sound, the panel's sound (named after it), the visitors' and the rockets'.
  std::string sounds;
  for (const char* name : {"drip", "pop", "lid", "couple", "birds", "mouse"}) {
    sounds += std::string(name) + ".wav 1\n";
    fuzz::put(std::string("rooms/fz/sounds/") + name + ".wav", tinyWav());
  }
  fuzz::put("rooms/fz/sounds/SoundList.txt", sounds);
  fuzz::put("rooms/fz/sounds/ambient.ini", "[general]\nmusvolume=0.5\n");
  fuzz::put("loc/room_fz.txt", kLocale);
  fuzz::put("rooms/fz/objects.ini", f.objects);
  fuzz::put("rooms/fz/items.ini", f.items);
  fuzz::put("rooms/fz/show.ini", f.show);
  aFileServer::instance()->setAssign("data", fuzz::workDir());
  return fuzz::put("levels/01.ini", f.level);
}

// Frames of play and drawing, with the room's particles stepped as the game steps them, a
// visit, the end of the level.
void play(SpyRoom& room) {
  room.Enter(nullptr);
  aParticlesManager* particles = roomApp().mParticlesMan;
  for (int i = 0; i < 8; ++i) {
    const float dt = i == 3 ? 12.0f : 0.2f;
    room.Update(dt);
    particles->Update(dt, 2, 3, -1);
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

int fuzz_fireworks(const uint8_t* data, size_t size) {
  Folder f;
  f.show.assign(reinterpret_cast<const char*>(data), size);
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
