#pragma once
// Every reader of outside content as one fuzz entry: the bytes go in as the file the reader
// would read, and the entry returns 0. The libFuzzer wrappers and the regression replay
// both call these. The game's entries (fuzz_app.cpp) run the whole game and want a process
// without the others' servers: ctest runs each replay case alone.
#include <cstddef>
#include <cstdint>

int fuzz_optionsfile(const uint8_t* data, size_t size);
int fuzz_scriptloader(const uint8_t* data, size_t size);
int fuzz_stringlist(const uint8_t* data, size_t size);
int fuzz_archive(const uint8_t* data, size_t size);
int fuzz_locale(const uint8_t* data, size_t size);
int fuzz_conversions(const uint8_t* data, size_t size);
int fuzz_image(const uint8_t* data, size_t size);
int fuzz_jng(const uint8_t* data, size_t size);
int fuzz_imagelist(const uint8_t* data, size_t size);
int fuzz_font(const uint8_t* data, size_t size);
int fuzz_soundlist(const uint8_t* data, size_t size);
int fuzz_sample(const uint8_t* data, size_t size);
int fuzz_stream(const uint8_t* data, size_t size);
int fuzz_particlefile(const uint8_t* data, size_t size);
int fuzz_particletemplates(const uint8_t* data, size_t size);
int fuzz_guiscript(const uint8_t* data, size_t size);
int fuzz_region(const uint8_t* data, size_t size);
int fuzz_movie(const uint8_t* data, size_t size);
int fuzz_savefile(const uint8_t* data, size_t size);
int fuzz_subtitles(const uint8_t* data, size_t size);
int fuzz_splashsettings(const uint8_t* data, size_t size);
int fuzz_signature(const uint8_t* data, size_t size);
int fuzz_roomobjects(const uint8_t* data, size_t size);
int fuzz_roomitems(const uint8_t* data, size_t size);
int fuzz_levelroom(const uint8_t* data, size_t size);
int fuzz_roomsave(const uint8_t* data, size_t size);
int fuzz_fireworks(const uint8_t* data, size_t size);
int fuzz_level(const uint8_t* data, size_t size);
int fuzz_cardsorder(const uint8_t* data, size_t size);
int fuzz_bonusround(const uint8_t* data, size_t size);
int fuzz_letterlayout(const uint8_t* data, size_t size);
int fuzz_letterparams(const uint8_t* data, size_t size);
int fuzz_decodelayout(const uint8_t* data, size_t size);
int fuzz_decodeparams(const uint8_t* data, size_t size);
int fuzz_radiolayout(const uint8_t* data, size_t size);
int fuzz_credits(const uint8_t* data, size_t size);
int fuzz_tips(const uint8_t* data, size_t size);
int fuzz_profiles(const uint8_t* data, size_t size);
int fuzz_progress(const uint8_t* data, size_t size);

struct FuzzTarget {
  const char* name;  // also the folder of its kept regression inputs
  int (*entry)(const uint8_t*, size_t);
};
extern const FuzzTarget kFuzzTargets[];
extern const size_t kFuzzTargetCount;
