#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "content.h"

namespace content {

void write(const std::string& root, const std::string& rel, const std::string& bytes) {
  std::filesystem::path p = std::filesystem::path(root) / rel;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), std::streamsize(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + p.string());
}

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
    for (auto& g : gens) g.run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wyckholt_content: %s\n", e.what());
    return 1;
  }
  return 0;
}
