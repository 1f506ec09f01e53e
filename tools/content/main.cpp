/*
 * Runs the generators over the one folder given and returns 0 when done, 1 on an exception, 2 on
 * wrong usage.
 */
#include <cstdio>
#include <exception>

#include "content.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  try {
    content::generate(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wyckholt_content: %s\n", e.what());
    return 1;
  }
  return 0;
}
