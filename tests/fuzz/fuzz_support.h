#pragma once
// What the fuzz entries share: a private folder for the input files, the engine log kept
// in it, and the servers a reader needs, made once per process.
#include <cstddef>
#include <cstdint>
#include <string>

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
// A save file from fuzz input. The first byte chooses the form of the rest: bit 0 clear, the
// file as stored; set, the file before its checksum and scramble, which are added here so
// that the block parser and the payload readers are reached.
std::string saveFileBytes(const uint8_t* data, size_t size);

}  // namespace fuzz
