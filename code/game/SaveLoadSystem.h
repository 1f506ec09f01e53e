// Save files: named entity blocks built in memory, closed with a checksum, scrambled and
// written in one piece through the engine's safe writer; loading checks version and
// checksum, indexes the blocks by name and hands each entity a reader over its own block.
//
// Layout (little-endian u32 words, before the scramble): version, block count N, N blocks
// of name + NUL, u32 payload length, payload; then the checksum of everything before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/SaveLoadEntity.h"

// The save files' format version, and the build number logged at start-up.
constexpr uint32_t SAVE_FORMAT_VERSION = 2771;
constexpr int GAME_BUILD_NUMBER = 2771;

// The bytes from the last to the first: x ^= byte, sum += x.
uint32_t CalculateChecksum(const void* buffer, size_t length);

class SaveLoadSystem {
 public:
  enum State { SAVE = 0, LOAD = 1, IDLE = 2 };

  // The initial capacity of the save buffer; it grows beyond.
  static constexpr size_t SAVE_BUFFER_SIZE = 500000;
  // A load version that accepts any file version.
  static constexpr uint32_t ANY_VERSION = 0xFFFFFFFF;
  // Mixed into every byte with its position: files are only exchanged with the game itself.
  static constexpr uint8_t SCRAMBLE_KEY = 0xA7;

  explicit SaveLoadSystem(int id);
  virtual ~SaveLoadSystem() = default;
  SaveLoadSystem(const SaveLoadSystem&) = delete;
  SaveLoadSystem& operator=(const SaveLoadSystem&) = delete;

  int GetID() const { return mSystemID; }
  State GetState() const { return mState; }

  void BeginSave(const std::string& fileName, uint32_t version);
  // Appends the entity's block, then lets it save its children.
  void SaveEntity(SaveLoadEntity* entity);
  // Ends a save by writing the file (the earlier file stays whole when that fails), or a
  // load. False when the save could not be written or the load was rejected.
  bool Finish();

  // False for a missing or rejected file; a rejected one is moved aside to name + ".bad".
  bool BeginLoad(const std::string& fileName, uint32_t version);
  // True when the file has a block of that name and the entity and its children loaded it;
  // an entity that finds its payload damaged rejects the whole file.
  bool LoadEntity(SaveLoadEntity* entity);

  // b[i] ^= (i mod 255) ^ SCRAMBLE_KEY; the same call restores the bytes.
  static void Scramble(char* buffer, size_t length);

 private:
  struct Block {
    size_t offset;  // of the first payload byte
    uint32_t length;
  };

  bool IndexBlocks(uint32_t version);
  // Logs the failed load and moves the file aside.
  void RejectFile();

  int mSystemID;
  std::map<std::string, Block> mEntities;
  State mState = IDLE;
  std::vector<char> mBuffer;
  std::string mFileName;
  uint32_t mEntCount = 0;
  bool mLoadFailed = false;
};
