// The libFuzzer wrapper: built once per target with ORVEX_FUZZ_ENTRY naming its entry.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ORVEX_FUZZ_ENTRY(data, size); }
