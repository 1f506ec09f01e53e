#include <algorithm>
#include <cstdio>
#include <exception>

#include "content.h"

namespace content {

std::vector<Generator>& generators() {
  static std::vector<Generator> g;
  return g;
}

}  // namespace content

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  auto& gens = content::generators();
  std::sort(gens.begin(), gens.end(), [](const auto& a, const auto& b) { return std::string(a.name) < b.name; });
  try {
    content::prepareLanguages(argv[1]);
    for (auto& g : gens) g.run(argv[1]);
    content::linkLanguages(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wyckholt_content: %s\n", e.what());
    return 1;
  }
  return 0;
}
