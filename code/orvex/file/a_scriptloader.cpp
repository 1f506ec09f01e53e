/*
 * Turns a block-structured script into calls on a derived class, one line at a time. A text line
 * is held back with its tokens until what follows shows its role: "{" makes it a block header,
 * while "}" or another text line makes it an entry of the innermost open block. Included files go
 * through the same parser and share the held line, the open blocks and the macros with the file
 * that includes them.
 */
#include "a_scriptloader.h"

#include "a_stringlist.h"
#include "orvex/kernel/a_types.h"

namespace {

const char* const blanks = " \t";

// The line without blanks and tabs at both ends.
std::string trimmed(const std::string& line) {
  size_t start = line.find_first_not_of(blanks);
  if (start == std::string::npos) return std::string();
  return line.substr(start, line.find_last_not_of(blanks) - start + 1);
}

}  // namespace

aScriptLoader::aScriptLoader() {}

aScriptLoader::~aScriptLoader() {}

void aScriptLoader::ScriptLoadStart(const std::string&) {}

void aScriptLoader::ScriptLoadFinish(const std::string&) {}

void aScriptLoader::LoadScript(const std::string& fileName) {
  ScriptLoadStart(fileName);
  ParseFile(fileName, true);
  ScriptLoadFinish(fileName);
}

// An unknown name stays as written. With only A defined, as x, the line "$B$A$" becomes "$Bx": B
// is not found, so its closing sign is tried as the opening sign of A.
void aScriptLoader::expandMacros(std::string& line) const {
  size_t open = line.find('$');
  while (open != std::string::npos) {
    size_t close = line.find('$', open + 1);
    if (close == std::string::npos) return;
    auto it = defines.find(line.substr(open + 1, close - open - 1));
    if (it == defines.end()) {
      // The closing sign may open the next name.
      open = close;
      continue;
    }
    line.replace(open, close - open + 1, it->second);
    // Inserted text is not scanned again.
    open = line.find('$', open + it->second.size());
  }
}

bool aScriptLoader::parseDefine(const std::string& line, size_t at) {
  // The character right after the word is skipped.
  size_t nameStart = line.find_first_not_of(blanks, at + 8);
  if (nameStart == std::string::npos) return false;
  size_t nameEnd = line.find_first_of(blanks, nameStart);
  if (nameEnd == std::string::npos) return false;
  size_t first = line.find('"', nameEnd);
  // Searching from the right lets the value itself hold quotation marks; a single mark gives last
  // equal to first and is refused.
  size_t last = line.rfind('"');
  if (first == std::string::npos || last <= first) return false;
  defines[line.substr(nameStart, nameEnd - nameStart)] = line.substr(first + 1, last - first - 1);
  return true;
}

bool aScriptLoader::parseInclude(const std::string& line, size_t at, std::string* name) const {
  // As with "#define", the character right after the word is skipped.
  size_t first = line.find('"', at + 9);
  size_t last = line.rfind('"');
  if (first == std::string::npos || last <= first) return false;
  *name = line.substr(first + 1, last - first - 1);
  return true;
}

void aScriptLoader::deliverPending() {
  // The pending line is left in place, so callers must replace or clear it afterwards, or it would
  // be reported twice. Text outside every block is dropped here.
  if (!lastString.empty() && !idStack.empty() && idStack.top() != 0) ScriptEntry(idStack.top(), arguments);
}

void aScriptLoader::tokenize() {
  arguments.clear();
  size_t pos = 0;
  while (pos < lastString.size()) {
    size_t end;
    if (lastString[pos] == '"') {
      end = lastString.find('"', pos + 1);
      // An unterminated quotation drops the rest of the line.
      if (end == std::string::npos) return;
      arguments.push_back(lastString.substr(pos + 1, end - pos - 1));
      ++end;
    } else {
      end = lastString.find_first_of(blanks, pos);
      if (end == std::string::npos) end = lastString.size();
      arguments.push_back(lastString.substr(pos, end - pos));
    }
    // Searching from the end of the token also splits text that touches a closing quotation mark:
    // "a b"c gives the two tokens a b and c.
    pos = lastString.find_first_not_of(blanks, end);
  }
}

void aScriptLoader::ParseFile(const std::string& fileName, bool isRoot) {
  if (isRoot) {
    arguments.clear();
    lastString.clear();
    idStack = std::stack<int>();
    defines.clear();
  }
  aStringList lines(fileName);
  int lineNumber = 0;
  for (; !lines.isEnd(); lines.next()) {
    ++lineNumber;
    std::string line = lines.getCurrentElem();
    // Expansion comes before the directive tests, so macro values and include names may themselves
    // use earlier macros.
    expandMacros(line);
    size_t start = line.find_first_not_of(blanks);
    if (start == std::string::npos || line[start] == ';') continue;

    bool ok = true;
    if (line.compare(start, 7, "#define") == 0) {
      ok = parseDefine(line, start);
    } else if (line.compare(start, 8, "#include") == 0) {
      std::string name;
      // A file that includes itself would otherwise recurse until the stack runs out.
      ok = includeDepth < maxIncludeDepth && parseInclude(line, start, &name);
      if (ok) {
        ++includeDepth;
        ParseFile(name, false);
        --includeDepth;
      }
    } else {
      std::string text = trimmed(line);
      if (text == "{") {
        if (lastString.empty()) {
          ok = false;
        } else {
          // An ignored block pushes 0 as well, since each accepted "{" needs an id for its "}" to
          // pop; inside one the derived class is not asked again.
          if (idStack.empty() || idStack.top() != 0)
            idStack.push(ScriptSectionBegin(idStack.empty() ? 0 : idStack.top(), arguments));
          else
            idStack.push(0);
          // Without this the header would also be delivered as the block's first entry.
          lastString.clear();
        }
      } else if (text == "}") {
        if (idStack.empty()) {
          ok = false;
        } else {
          int id = idStack.top();
          if (id != 0) {
            // The last entry must go out before the block's end is reported and its id popped.
            deliverPending();
            ScriptSectionEnd(id);
          }
          idStack.pop();
          lastString.clear();
        }
      } else {
        deliverPending();
        lastString = text;
        tokenize();
      }
    }
    if (!ok) a_log("Error in script \"%s\", line %i", fileName.c_str(), lineNumber);
  }
}
