// The generator's run over an install: every generator in name order, the other languages'
// installs beside it, and what an earlier run left behind removed.
#include <algorithm>
#include <cstdio>

#include "content.h"
#include "stale_files.h"

namespace content {

std::vector<Generator>& generators() {
  static std::vector<Generator> g;
  return g;
}

void generate(const std::string& root) {
  auto& gens = generators();
  std::sort(gens.begin(), gens.end(), [](const auto& a, const auto& b) { return std::string(a.name) < b.name; });
  const auto started = runStart(root);
  prepareLanguages(root);
  for (auto& g : gens) g.run(root);
  // Before the links: a stale English file would be linked into every other install.
  for (const std::string& rel : removeStale(root, started)) std::printf("wyckholt_content: removed stale %s\n", rel.c_str());
  linkLanguages(root);
}

}  // namespace content
