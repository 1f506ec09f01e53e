#pragma once
// Reader of block-structured scripts (".agui"): reports blocks and their entry lines, each
// already split into tokens, to a derived class. Offers "#define" macros used as $NAME$
// and "#include".
#include <map>
#include <stack>
#include <string>
#include <vector>

class aScriptLoader {
 public:
  aScriptLoader();
  virtual ~aScriptLoader();
  aScriptLoader(const aScriptLoader&) = delete;
  aScriptLoader& operator=(const aScriptLoader&) = delete;

  virtual void ScriptLoadStart(const std::string& fileName);
  virtual void ScriptLoadFinish(const std::string& fileName);
  // Opens a block described by its header tokens; returns its id, or 0 to ignore the block
  // and everything inside it.
  virtual int ScriptSectionBegin(int parentId, const std::vector<std::string>& args) = 0;
  virtual void ScriptSectionEnd(int id) = 0;
  virtual void ScriptEntry(int id, const std::vector<std::string>& args) = 0;

  void LoadScript(const std::string& fileName);
  // isRoot clears all state first; included files share it.
  void ParseFile(const std::string& fileName, bool isRoot);

  // Deepest nesting of "#include" that is still read.
  static const int maxIncludeDepth = 16;

 protected:
  std::string lastString;  // the pending line, trimmed; empty when none
  std::vector<std::string> arguments;  // tokens of lastString
  std::stack<int> idStack;  // one id per open block; 0 marks an ignored block
  std::map<std::string, std::string> defines;

 private:
  void expandMacros(std::string& line) const;
  bool parseDefine(const std::string& line, size_t at);
  bool parseInclude(const std::string& line, size_t at, std::string* name) const;
  void deliverPending();
  void tokenize();

  int includeDepth = 0;
};
