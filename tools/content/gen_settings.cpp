// The settings file the program reads at start: each install names its language, the prefix
// of its players' files.
#include "content.h"

namespace {

void generate(const std::string& root) {
  content::writeEach(root, "wyckholt.ini", [](const std::string& lang) {
    const char* crash = lang == "ru" ? "Пожалуйста, отправьте этот файл разработчикам.\\nСпасибо!"
                                     : "Please send the file to the developers.\\nThank you!";
    return "; Wyckholt settings\n"
           "[general]\n"
           "lang=" + lang + "\n"
           "surveyurl = http://localhost/wyckholt/survey\n"
           "crashmessage = " + crash + "\n";
  });
}

}  // namespace

CONTENT_GENERATOR(settings, generate);
