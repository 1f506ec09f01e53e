#pragma once
// The demo content generator's shared pieces. Each area of content is one generator
// function in its own unit, registered with CONTENT_GENERATOR.
#include <functional>
#include <string>
#include <vector>

namespace content {

// Writes bytes to root/rel, creating folders; throws on failure.
void write(const std::string& root, const std::string& rel, const std::string& bytes);

struct Generator {
  const char* name;
  std::function<void(const std::string& root)> run;
};
std::vector<Generator>& generators();

struct Register {
  Register(const char* name, std::function<void(const std::string&)> fn) { generators().push_back({name, fn}); }
};

}  // namespace content

#define CONTENT_GENERATOR(id, fn) static content::Register content_register_##id(#id, fn)
