// Stand-ins for the entities of a progress file, writing the payloads the game writes: the
// "app" block (level flow), "<tip_manager>" (the tip counters), then "r:" rooms in name
// order, each followed by its "o:" scene objects. Shared by the tests, the fuzz entry and
// the benchmark.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/SaveLoadSystem.h"

namespace progresstest {

// Holds the values of a small game tree and moves them to and from a save stream. App is the root:
// its own fields go through LoadSelf and SaveSelf, then its child methods hand the tips and rooms
// to the SaveLoadSystem, and each Room does the same with its objects. Values are read in exactly
// the order they are written, so the two methods of a pair have to change together. Loading
// creates no rooms, objects or tips, so the tree must be built first, for example with addRooms.
// New values are put in place after the last read succeeds, so a failed LoadSelf leaves the old
// ones.
struct TipCounters {
  bool enabled = true;
  uint32_t timesRemain = 0xFFFFFFFF;
  uint32_t levelsRemain = 0xFFFFFFFF;
  bool operator==(const TipCounters& o) const {
    return enabled == o.enabled && timesRemain == o.timesRemain && levelsRemain == o.levelsRemain;
  }
};

// N, then per tip in name order: enabled, times left, levels left (matched by position).
class Tips : public SaveLoadEntity {
 public:
  Tips() : SaveLoadEntity("<tip_manager>") {}
  bool LoadSelf(SaveLoadSystem*, SaveReader& in) override {
    uint32_t n = 0;
    if (!GetCount(in, n, 9)) return false;
    // Works on a copy, so a read that fails at a later tip does not leave the earlier ones
    // changed.
    std::vector<TipCounters> read = tips;
    // Stops at the shorter of the two lists. With two tips here, a stored count of 3 reads two
    // records and leaves the third unread, while a count of 1 leaves the second tip as it was.
    for (uint32_t i = 0; i < n && i < read.size(); ++i)
      if (!GetValue(in, read[i].enabled) || !GetValue(in, read[i].timesRemain) || !GetValue(in, read[i].levelsRemain))
        return false;
    tips = read;
    return true;
  }
  void SaveSelf(SaveLoadSystem*, SaveWriter& out) override {
    PutValue(out, uint32_t(tips.size()));
    for (const TipCounters& t : tips) {
      PutValue(out, t.enabled);
      PutValue(out, t.timesRemain);
      PutValue(out, t.levelsRemain);
    }
  }
  std::vector<TipCounters> tips;
};

// SceneObject::LoadSelf uses the first and last states as the limits of its range check, so a
// state added after PickedUp is refused on load until that limit moves too.
enum class VisibleState : int32_t { Hidden = 0, Shown = 1, PickedUp = 2 };

class SceneObject : public SaveLoadEntity {
 public:
  // The room is part of the entity name, giving "o:room00:obj0", so that objects with the same
  // name in two rooms stay apart.
  SceneObject(const std::string& room, const std::string& name) : SaveLoadEntity("o:" + room + ":" + name) {}
  bool LoadSelf(SaveLoadSystem*, SaveReader& in) override {
    // Starts from the whole object, entity name included, so the assignment back changes nothing
    // but the five values read.
    SceneObject r = *this;
    if (!GetValue(in, r.state, VisibleState::Hidden, VisibleState::PickedUp) || !GetValue(in, r.x) ||
        !GetValue(in, r.y) || !GetValue(in, r.frame) || !GetValue(in, r.found))
      return false;
    *this = r;
    return true;
  }
  void SaveSelf(SaveLoadSystem*, SaveWriter& out) override {
    PutValue(out, state);
    PutValue(out, x);
    PutValue(out, y);
    PutValue(out, frame);
    PutValue(out, found);
  }
  VisibleState state = VisibleState::Shown;
  float x = 0, y = 0;
  unsigned short frame = 0;
  bool found = false;
};

class Room : public SaveLoadEntity {
 public:
  explicit Room(const std::string& name) : SaveLoadEntity("r:" + name), roomName(name) {}
  bool LoadSelf(SaveLoadSystem*, SaveReader& in) override {
    // Left unset because they are used only after all three reads succeed. Room owns its objects
    // through unique_ptr and cannot be copied whole the way SceneObject is.
    bool v;
    int32_t f;
    std::string item;
    if (!GetValue(in, v) || !GetValue(in, f) || !GetValue(in, item)) return false;
    visited = v;
    foundCount = f;
    lastItem = item;
    return true;
  }
  void SaveSelf(SaveLoadSystem*, SaveWriter& out) override {
    PutValue(out, visited);
    PutValue(out, foundCount);
    PutValue(out, lastItem);
  }
  void SaveChildren(SaveLoadSystem* sl) override {
    for (auto& o : objects) sl->SaveEntity(o.get());
  }
  void LoadChildren(SaveLoadSystem* sl) override {
    for (auto& o : objects) sl->LoadEntity(o.get());
  }
  // The name without the "r:" prefix; it is not part of the payload.
  std::string roomName;
  bool visited = false;
  int32_t foundCount = 0;
  std::string lastItem;
  // Held by pointer, so an object keeps its address when the vector grows.
  std::vector<std::unique_ptr<SceneObject>> objects;
};

// The "app" payload: level, replay count, scene playing, last scene, then the level flow.
class App : public SaveLoadEntity {
 public:
  App() : SaveLoadEntity("app") {}
  bool LoadSelf(SaveLoadSystem*, SaveReader& in) override {
    // Filled from defaults and assigned in one step after the fifteenth value.
    Fields f;
    if (!GetValue(in, f.level) || !GetValue(in, f.replayCount) || !GetValue(in, f.scenePlaying) ||
        !GetValue(in, f.lastScene) || !GetValue(in, f.someRoomsHidden) || !GetValue(in, f.levelCompleted) ||
        !GetValue(in, f.completeElapsed) || !GetValue(in, f.hintsCount) || !GetValue(in, f.remainTime) ||
        !GetValue(in, f.remainTimeAtBonusStart) || !GetValue(in, f.inGameTime) ||
        !GetValue(in, f.roundEndMsgShowed) || !GetValue(in, f.newQuestions) || !GetValue(in, f.newEvidences) ||
        !GetValue(in, f.helloMsgShowed))
      return false;
    fields = f;
    return true;
  }
  void SaveSelf(SaveLoadSystem*, SaveWriter& out) override {
    // Widths matter as well as order: inGameTime is a double among floats, so changing a field's
    // type changes the payload.
    const Fields& f = fields;
    PutValue(out, f.level);
    PutValue(out, f.replayCount);
    PutValue(out, f.scenePlaying);
    PutValue(out, f.lastScene);
    PutValue(out, f.someRoomsHidden);
    PutValue(out, f.levelCompleted);
    PutValue(out, f.completeElapsed);
    PutValue(out, f.hintsCount);
    PutValue(out, f.remainTime);
    PutValue(out, f.remainTimeAtBonusStart);
    PutValue(out, f.inGameTime);
    PutValue(out, f.roundEndMsgShowed);
    PutValue(out, f.newQuestions);
    PutValue(out, f.newEvidences);
    PutValue(out, f.helloMsgShowed);
  }
  void SaveChildren(SaveLoadSystem* sl) override {
    sl->SaveEntity(&tipManager);
    for (auto& r : rooms) sl->SaveEntity(r.get());
  }
  void LoadChildren(SaveLoadSystem* sl) override {
    sl->LoadEntity(&tipManager);
    for (auto& r : rooms) sl->LoadEntity(r.get());
  }

  // Grouped in a struct of its own so LoadSelf can replace all values at once; App itself cannot
  // be copied because of its rooms.
  struct Fields {
    int32_t level = 0, replayCount = 0;
    bool scenePlaying = false;
    std::string lastScene;
    bool someRoomsHidden = false, levelCompleted = false;
    float completeElapsed = 0;
    int32_t hintsCount = 0;
    float remainTime = 0, remainTimeAtBonusStart = 0;
    double inGameTime = 0;
    bool roundEndMsgShowed = false, newQuestions = false, newEvidences = false, helloMsgShowed = false;
  } fields;
  Tips tipManager;
  std::vector<std::unique_ptr<Room>> rooms;
};

// The rooms named room00, room01, ... (already in name order), each with its objects.
inline void addRooms(App& app, int rooms, int objectsPerRoom) {
  // The padding keeps name order for up to 100 rooms; "room100" would sort before "room11". Rooms
  // are appended, so a second call on the same App repeats the names.
  for (int r = 0; r < rooms; ++r) {
    std::string name = (r < 10 ? "room0" : "room") + std::to_string(r);
    auto room = std::make_unique<Room>(name);
    room->visited = r % 2 == 0;
    // Just the index, not a count of the objects marked found below.
    room->foundCount = r;
    room->lastItem = "item" + std::to_string(r);
    for (int o = 0; o < objectsPerRoom; ++o) {
      auto obj = std::make_unique<SceneObject>(name, "obj" + std::to_string(o));
      // Values differ by index so that mixed-up entities show: object 4 of room 2 gets x 40, y 6,
      // frame 4 and found false, since 4 % 3 is 1.
      obj->x = float(o * 10);
      obj->y = float(r * 3);
      obj->frame = (unsigned short)o;
      obj->found = o % 3 == 0;
      room->objects.push_back(std::move(obj));
    }
    app.rooms.push_back(std::move(room));
  }
}

}  // namespace progresstest
