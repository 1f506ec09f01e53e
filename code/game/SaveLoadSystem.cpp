/*
 * Builds a save file in memory and takes one apart again. A save runs BeginSave, SaveEntity for
 * each top entity, then Finish; a load runs BeginLoad, LoadEntity, then Finish. Both share
 * mBuffer, and the index made by BeginLoad holds offsets into it, so one object handles one file
 * at a time. A damaged payload sets mLoadFailed, which Finish reports at the end.
 */
#include "game/SaveLoadSystem.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "orvex/file/a_fileserver.h"

namespace {

// stat and rename are plain library calls that know nothing of the engine's paths, so the name is
// translated for them.
std::string realPath(const std::string& name) {
  aFileServer* fs = aFileServer::instance();
  return fs ? fs->manglePath(name) : name;
}

// Copied bytewise because names of varying length leave the words unaligned. The caller makes sure
// that 4 bytes are there.
uint32_t readWord(const std::vector<char>& buf, size_t at) {
  uint32_t v;
  std::memcpy(&v, buf.data() + at, 4);
  return v;
}

void writeWord(std::vector<char>& buf, size_t at, uint32_t v) { std::memcpy(buf.data() + at, &v, 4); }

void appendWord(std::vector<char>& buf, uint32_t v) {
  char bytes[4];
  std::memcpy(bytes, &v, 4);
  buf.insert(buf.end(), bytes, bytes + 4);
}

}  // namespace

// Summing the running XOR makes the order of the bytes count: {1, 2} gives 2 + 3 = 5, while {2, 1}
// gives 1 + 3 = 4. An empty buffer gives 0.
uint32_t CalculateChecksum(const void* buffer, size_t length) {
  const uint8_t* p = static_cast<const uint8_t*>(buffer);
  uint8_t x = 0;
  uint32_t sum = 0;
  for (size_t i = length; i-- > 0;) {
    x ^= p[i];
    sum += x;
  }
  return sum;
}

SaveLoadSystem::SaveLoadSystem(int id) : mSystemID(id) {}

void SaveLoadSystem::Scramble(char* buffer, size_t length) {
  // Position 0 is mixed with A7, position 1 with 01 ^ A7 = A6, and position 255 with A7 again.
  for (size_t i = 0; i < length; ++i) buffer[i] = char(uint8_t(buffer[i]) ^ uint8_t(i % 255) ^ SCRAMBLE_KEY);
}

void SaveLoadSystem::BeginSave(const std::string& fileName, uint32_t version) {
  mFileName = fileName;
  mEntities.clear();
  mBuffer.clear();
  mBuffer.reserve(SAVE_BUFFER_SIZE);
  appendWord(mBuffer, version);
  appendWord(mBuffer, 0);  // the block count, filled in by Finish
  mState = SAVE;
  mEntCount = 0;
}

void SaveLoadSystem::SaveEntity(SaveLoadEntity* entity) {
  if (mState != SAVE) {
    a_log("SaveLoadSystem: entity \"%s\" saved outside a save", entity->GetEntityName().c_str());
    return;
  }
  ++mEntCount;
  const std::string& name = entity->GetEntityName();
  mBuffer.insert(mBuffer.end(), name.c_str(), name.c_str() + name.size() + 1);
  // Kept as an offset because SaveSelf can make the buffer reallocate. For "r:hall" as the first
  // block, the name fills bytes 8 to 14, lengthAt is 15 and a 4-byte payload ends at 23, so the
  // length is 23 - 15 - 4 = 4.
  size_t lengthAt = mBuffer.size();
  appendWord(mBuffer, 0);
  SaveWriter out(mBuffer);
  entity->SaveSelf(this, out);
  writeWord(mBuffer, lengthAt, uint32_t(mBuffer.size() - lengthAt - 4));
  // Children follow once the length is fixed, so their blocks stand beside the parent's and are
  // not counted in its payload.
  entity->SaveChildren(this);
}

bool SaveLoadSystem::Finish() {
  bool ok = true;
  if (mState == SAVE) {
    // The order matters: the checksum has to cover the final count, and the scramble has to cover
    // the checksum, since IndexBlocks undoes these steps in reverse.
    writeWord(mBuffer, 4, mEntCount);
    appendWord(mBuffer, CalculateChecksum(mBuffer.data(), mBuffer.size()));
    Scramble(mBuffer.data(), mBuffer.size());
    if (!file_writeFull(mFileName, mBuffer.data(), unsigned(mBuffer.size()))) {
      a_log("SaveLoadSystem: file \"%s\" save failed!", mFileName.c_str());
      ok = false;
    }
  } else if (mState == LOAD) {
    ok = !mLoadFailed;
  }
  mState = IDLE;
  return ok;
}

bool SaveLoadSystem::BeginLoad(const std::string& fileName, uint32_t version) {
  mEntities.clear();
  mBuffer.clear();
  mLoadFailed = false;
  mFileName = fileName;
  struct stat st;
  if (stat(realPath(fileName).c_str(), &st) != 0) {
    // No file yet: nothing to move aside.
    a_log("SaveLoadSystem: file \"%s\" load failed!", fileName.c_str());
    return false;
  }
  unsigned int size = 0;
  unsigned char* data = file_readFullAndMalloc(fileName, &size);
  mBuffer.assign(data, data + size);
  delete[] data;
  if (!IndexBlocks(version)) {
    mEntities.clear();
    RejectFile();
    return false;
  }
  mState = LOAD;
  return true;
}

bool SaveLoadSystem::IndexBlocks(uint32_t version) {
  // The smallest file is version, count and checksum, 12 bytes with no blocks.
  if (mBuffer.size() < 12) return false;
  Scramble(mBuffer.data(), mBuffer.size());
  const size_t end = mBuffer.size() - 4;
  if (version != ANY_VERSION && readWord(mBuffer, 0) != version) return false;
  if (CalculateChecksum(mBuffer.data(), end) != readWord(mBuffer, end)) return false;
  mEntCount = readWord(mBuffer, 4);
  size_t pos = 8;
  // Each block takes at least 5 bytes, so a count can't run the loop past the buffer.
  for (uint32_t i = 0; i < mEntCount; ++i) {
    const void* nul = pos < end ? std::memchr(mBuffer.data() + pos, 0, end - pos) : nullptr;
    if (!nul) return false;
    size_t nameEnd = size_t(static_cast<const char*>(nul) - mBuffer.data());
    std::string name(mBuffer.data() + pos, nameEnd - pos);
    pos = nameEnd + 1;
    // The NUL was found before end, so pos is at most end and the subtraction can't wrap. The
    // length is compared with the bytes left, not added to pos, for the same reason.
    if (end - pos < 4) return false;
    uint32_t length = readWord(mBuffer, pos);
    pos += 4;
    if (length > end - pos) return false;
    mEntities.emplace(std::move(name), Block{pos, length});  // the first block of a name wins
    pos += length;
  }
  return true;
}

void SaveLoadSystem::RejectFile() {
  a_log("SaveLoadSystem: file \"%s\" load failed!", mFileName.c_str());
  // Kept beside, so that the next save does not silently replace what may still be rescued.
  std::string from = realPath(mFileName);
  std::string to = from + ".bad";
  if (std::rename(from.c_str(), to.c_str()) == 0)
    a_log("SaveLoadSystem: file \"%s\" moved aside to \"%s.bad\"", mFileName.c_str(), mFileName.c_str());
  else
    a_log("SaveLoadSystem: file \"%s\" could not be moved aside", mFileName.c_str());
}

bool SaveLoadSystem::LoadEntity(SaveLoadEntity* entity) {
  auto it = mEntities.find(entity->GetEntityName());
  // A missing block is no damage: mLoadFailed stays as it was, and the entity is left untouched.
  if (it == mEntities.end()) return false;
  SaveReader in(mBuffer.data() + it->second.offset, it->second.length);
  if (!entity->LoadSelf(this, in)) {
    mLoadFailed = true;
    // With the index empty, further LoadEntity calls of this load find nothing, so the file is
    // rejected only once. Entities read earlier keep what they loaded.
    mEntities.clear();
    RejectFile();
    return false;
  }
  entity->LoadChildren(this);
  // A child that rejected the file makes its parent fail too.
  return !mLoadFailed;
}
