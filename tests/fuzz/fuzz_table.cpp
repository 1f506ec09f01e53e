/*
 * Gives the replay test its list of readers: it runs one case per row, picked by index.
 */
#include "fuzz_targets.h"

// The name also becomes the gtest case's suffix, so it must be unique and hold only letters,
// digits or underscores.
const FuzzTarget kFuzzTargets[] = {
    {"optionsfile", fuzz_optionsfile},
    {"scriptloader", fuzz_scriptloader},
    {"stringlist", fuzz_stringlist},
    {"archive", fuzz_archive},
    {"locale", fuzz_locale},
    {"conversions", fuzz_conversions},
    {"image", fuzz_image},
    {"jng", fuzz_jng},
    {"imagelist", fuzz_imagelist},
    {"font", fuzz_font},
    {"soundlist", fuzz_soundlist},
    {"sample", fuzz_sample},
    {"stream", fuzz_stream},
    {"particlefile", fuzz_particlefile},
    {"particletemplates", fuzz_particletemplates},
    {"guiscript", fuzz_guiscript},
    {"region", fuzz_region},
    {"movie", fuzz_movie},
    {"savefile", fuzz_savefile},
    {"subtitles", fuzz_subtitles},
    {"splashsettings", fuzz_splashsettings},
    {"signature", fuzz_signature},
};
// Counted here because the header's extern array has no size; a new row joins the replay by
// itself.
const size_t kFuzzTargetCount = sizeof kFuzzTargets / sizeof kFuzzTargets[0];
