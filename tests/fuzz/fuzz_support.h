#pragma once
// What the fuzz entries share: a private folder for the input files, the engine log kept
// in it, and the servers a reader needs, made once per process.
#include <cstddef>
#include <cstdint>
#include <string>

class GameApp;

namespace fuzz {

// The per-process folder (ends in "/"), made at first use and removed at exit; the engine
// log is open in it from then on.
const std::string& workDir();
// Writes the bytes to workDir() + rel (creating folders) and returns the full path.
std::string put(const std::string& rel, const uint8_t* data, size_t size);
std::string put(const std::string& rel, const std::string& bytes);
// The application object and its file server, made once.
void needApplication();
// An offscreen GL window with the graph server on it, made once (and the application).
void needGraphServer();
// The captured test output installed and the sound kit started on it; frames mix only when
// asked.
void needSoundKit();
// The whole game on the platform doubles (virtual clock, injected input, offscreen window),
// started on the demo content under WYCKHOLT_HOME with the profile "Fuzz" and its main
// resources loaded, at the title; made once. data: is a copy of the content made of links,
// so that one file of it can be the input (GameFile). It owns the application and the
// servers: a process runs either the game's targets or the others (ctest and the libFuzzer
// executables run each target alone).
GameApp& needGame();
// One frame of the game `seconds` after the previous one, done by the GL on return.
void gameTick(float seconds = 1.0f / 30);
// Frames of the game with the clicks, drags and keys the bytes choose.
void gamePlay(const uint8_t* data, size_t size, int frames);
// Back to the title: the room left, the level's boxes, scene and dialogs closed.
void gameToTitle();

// For its life, the file rel of data: holds the bytes; then the content's own again.
class GameFile {
 public:
  GameFile(const std::string& rel, const std::string& bytes);
  GameFile(const std::string& rel, const uint8_t* data, size_t size);
  ~GameFile();
  GameFile(const GameFile&) = delete;
  GameFile& operator=(const GameFile&) = delete;
  // The content's own file.
  static std::string original(const std::string& rel);
  const std::string& path() const { return mPath; }

 private:
  std::string mRel, mPath;
};

// A save file from fuzz input. The first byte chooses the form of the rest: bit 0 clear, the
// file as stored; set, the file before its checksum and scramble, which are added here so
// that the block parser and the payload readers are reached.
std::string saveFileBytes(const uint8_t* data, size_t size);

}  // namespace fuzz
