// The engine's demo locale file: UTF-8 with a byte-order mark, Latin and Cyrillic texts, and a
// value read from a file of its own.
#include "content.h"

namespace {

void generate(const std::string& root) {
  content::write(root, "gameres/loc/demo.txt",
                 "\xEF\xBB\xBF; Wyckholt: main texts\r\n"
                 "\r\n"
                 "menu.play \"Play\"\r\n"
                 "menu.options = \"Options\"\r\n"
                 "menu.quit\t\"Quit\"\r\n"
                 "greeting \"\xD0\x94\xD0\xBE\xD0\xB1\xD1\x80\xD0\xBE \xD0\xBF\xD0\xBE\xD0\xB6\xD0\xB0\xD0\xBB"
                 "\xD0\xBE\xD0\xB2\xD0\xB0\xD1\x82\xD1\x8C\"\r\n"
                 "loading \"Loading\xE2\x80\xA6\"\r\n"
                 "quote \"He said \"hello\" twice\"\r\n"
                 "two_lines \"First line\\nSecond line\"\r\n"
                 "  ; an indented comment\r\n"
                 "about file,\"data:loc/about.txt\"\r\n"
                 "Title \"Wyckholt\"\r\n"
                 "title \"the manor of Wyckholt\"\r\n");
  content::write(root, "gameres/loc/about.txt",
                 "\xEF\xBB\xBFWyckholt\r\n"
                 "A hidden-object game.\r\n"
                 "\xD0\xA3\xD0\xB8\xD0\xBA\xD1\x85\xD0\xBE\xD0\xBB\xD1\x82\r\n");
}

}  // namespace

CONTENT_GENERATOR(locale, generate);
