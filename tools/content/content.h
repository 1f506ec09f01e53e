#pragma once
// The demo content generator's shared pieces. Each area of content is one generator
// function in its own unit, registered with CONTENT_GENERATOR.
#include <functional>
#include <string>
#include <vector>

namespace content {

// Writes bytes to root/rel, creating folders; throws on failure. A locale file
// ("gameres/loc/...") written to the English install is also written, its texts translated,
// to every other language's install (see translateLocale).
void write(const std::string& root, const std::string& rel, const std::string& bytes);

// The installs: English at the root, every other language in its own folder beside it whose
// wyckholt.ini names the language; what has no words is linked to the English install.
extern const char* const kOtherLanguages[];
std::string languageRoot(const std::string& root, const std::string& lang);
// Every install's language, English first.
std::vector<std::string> languages();
// Writes one file per install, each language's bytes made by `make` (a picture with words);
// where a language's bytes are the English ones, its install links the English file.
void writeEach(const std::string& root, const std::string& rel,
               const std::function<std::string(const std::string& lang)>& make);
// A locale file ("key "text"" lines, or SubRip cues for ".srt") with each text replaced by the
// language's own; a text the language lacks stays English and is reported in `missing`.
// Throws when a translation drops or reorders a text's "%" fields or "#IF<>" marks.
std::string translateLocale(const std::string& lang, const std::string& rel, const std::string& bytes,
                            std::vector<std::string>* missing);
// A language's text of a key of a locale file ("main.txt", "room_study.txt", "radio.srt" by
// cue number), or nullptr.
const char* localText(const std::string& lang, const std::string& file, const std::string& key);
// A text painted into a picture, in the language's own words from the text tables ("file"
// names a table of the painted words); the English text where the language lacks one, reported.
std::string paintedText(const std::string& lang, const std::string& file, const std::string& key,
                        const std::string& english);
// The same for lines painted one under the other: the language's text parts them at "\n".
std::vector<std::string> paintedLines(const std::string& lang, const std::string& file, const std::string& key,
                                      const std::vector<std::string>& english);
// Before the generators run: a fresh folder for every other language. After: every file of
// the English install that a language has no file of its own for, linked into it.
void prepareLanguages(const std::string& root);
void linkLanguages(const std::string& root);

struct Generator {
  const char* name;
  std::function<void(const std::string& root)> run;
};
std::vector<Generator>& generators();
// One run over the install at root: every registered generator in name order, the other
// languages' installs made beside it, and the files no generator wrote this time removed.
void generate(const std::string& root);

struct Register {
  Register(const char* name, std::function<void(const std::string&)> fn) { generators().push_back({name, fn}); }
};

}  // namespace content

#define CONTENT_GENERATOR(id, fn) static content::Register content_register_##id(#id, fn)
