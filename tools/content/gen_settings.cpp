// The settings file the program reads at start.
#include "content.h"

namespace {

void generate(const std::string& root) {
  content::write(root, "wyckholt.ini",
                 "; Wyckholt settings\n"
                 "[general]\n"
                 "lang=en\n"
                 "surveyurl = http://localhost/wyckholt/survey\n"
                 "crashmessage = Please send the file to the developers.\\nThank you!\n");
}

}  // namespace

CONTENT_GENERATOR(settings, generate);
