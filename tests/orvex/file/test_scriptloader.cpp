/*
 * Tests the loader of block scripts by recording its callbacks as lines of text and comparing
 * whole traces. The loader holds each line back until it sees the next: a "{" makes it the header
 * of a block, anything else makes it an entry of the open block. The id returned when a block
 * begins is handed to its entries, to its end and, as the parent, to the blocks inside it. Macros
 * and open blocks are shared with included files and dropped when the next load starts.
 */
#include <gtest/gtest.h>

#include "test_log.h"
#include "orvex/file/a_scriptloader.h"
#include "test_support.h"

using testsupport::TempDir;
using testsupport::writeFile;
using Lines = std::vector<std::string>;

namespace {

// The bar shows where one argument ends: "text|Hello world" is two arguments, and "q||" has an
// empty one in the middle.
std::string joined(const std::vector<std::string>& args) {
  std::string s;
  for (size_t i = 0; i < args.size(); ++i) s += (i ? "|" : "") + args[i];
  return s;
}

// Records every callback; a block whose header starts with "Ignored" gets the id 0.
struct RecordingLoader : aScriptLoader {
  void ScriptLoadStart(const std::string& f) override { trace.push_back("start " + f); }
  void ScriptLoadFinish(const std::string& f) override { trace.push_back("finish " + f); }
  int ScriptSectionBegin(int parentId, const std::vector<std::string>& args) override {
    // Id 0 tells the loader to skip the block with all it contains. It uses up no number, so the
    // next accepted block gets the next id.
    int id = !args.empty() && args[0] == "Ignored" ? 0 : ++lastId;
    trace.push_back("begin " + std::to_string(parentId) + " " + joined(args) + " = " + std::to_string(id));
    return id;
  }
  void ScriptSectionEnd(int id) override { trace.push_back("end " + std::to_string(id)); }
  void ScriptEntry(int id, const std::vector<std::string>& args) override {
    trace.push_back("entry " + std::to_string(id) + " " + joined(args));
  }
  // Blocks begun and not yet closed; 0 after a balanced script.
  size_t openBlocks() const { return idStack.size(); }

  int lastId = 0;
  Lines trace;
};

struct ScriptFixture : ::testing::Test {
  TestLog log;
  TempDir dir;
  RecordingLoader loader;

  // Loads the script and returns its callbacks without the start and finish lines.
  Lines run(const std::string& text, const std::string& name = "script.agui") {
    writeFile(dir.file(name), text);
    // Only the trace is cleared. lastId goes on counting, so a second run in the same test gets
    // higher ids.
    loader.trace.clear();
    loader.LoadScript(dir.file(name));
    Lines t = loader.trace;
    EXPECT_EQ(t.front(), "start " + dir.file(name));
    EXPECT_EQ(t.back(), "finish " + dir.file(name));
    // Drops the start and finish lines checked just above.
    return Lines(t.begin() + 1, t.end() - 1);
  }
  std::string errorAt(int line, const std::string& name = "script.agui") {
    return "Error in script \"" + dir.file(name) + "\", line " + std::to_string(line);
  }
};

TEST_F(ScriptFixture, CallbackTraces) {
  // Tokens: a quotation mark opens a quoted token only at its start, so x"y" keeps its marks, and
  // the closing mark ends a token even without a space after it. An unterminated quoted token is
  // dropped with the rest of its line.
  struct Case {
    const char* what;
    std::string script;
    Lines trace;
  } cases[] = {
      {"one block", "Button\n{\ntext \"Hello world\"\n}\n", {"begin 0 Button = 1", "entry 1 text|Hello world", "end 1"}},
      {"nested blocks",
       "Window main\n{\n  size 10 20\n  Button ok\n  {\n\ttext \"OK\"\n  }\n  last 1\n}\n",
       {"begin 0 Window|main = 1", "entry 1 size|10|20", "begin 1 Button|ok = 2", "entry 2 text|OK", "end 2",
        "entry 1 last|1", "end 1"}},
      {"entries wait for the next line", "B\n{\na 1\nb 2\n}\n", {"begin 0 B = 1", "entry 1 a|1", "entry 1 b|2", "end 1"}},
      {"ignored subtree",
       "Ignored x\n{\n a 1\n Inner\n {\n  b 2\n }\n c 3\n}\nAfter\n{\nx\n}\n",
       {"begin 0 Ignored|x = 0", "begin 0 After = 1", "entry 1 x", "end 1"}},
      {"top-level line without a block", "lonely line\nother\nB\n{\n}\n", {"begin 0 B = 1", "end 1"}},
      {"tokens",
       "B\n{\nkey \"a b\" c\n  key x \"unterminated y\nq \"\" \"\tt\t\"x\"y\"\n}\n",
       {"begin 0 B = 1", "entry 1 key|a b|c", "entry 1 key|x", "entry 1 q||\tt\t|x\"y\"", "end 1"}},
      {"brace on the header line", "B\n{\nkey {\n}\n", {"begin 0 B = 1", "entry 1 key|{", "end 1"}},
      {"comments and blank lines", "; c\nB\n  ; c2\n \t \n{\n\t;x\n}\n", {"begin 0 B = 1", "end 1"}},
      {"macros",
       "#define W \"100\"\n"
       "  #define Q \"say \"hi\"\"\n"
       "#define   D \"$X$\"\n"
       "#define X \"no\"\n"
       "#define V \"$W$+\"\n"
       "B $W$\n{\n"
       "width $W$\n"
       "name $UNKNOWN$\n"
       "mix $W$$W$x$\n"
       "shift $a$W$\n"
       "q $Q$\n"
       "d $D$\n"
       "v $V$\n"
       "#define W \"200\"\n"
       "w $W$\n"
       "}\n",
       {"begin 0 B|100 = 1", "entry 1 width|100", "entry 1 name|$UNKNOWN$", "entry 1 mix|100100x$",
        "entry 1 shift|$a100", "entry 1 q|say|hi", "entry 1 d|$X$", "entry 1 v|100+", "entry 1 w|200", "end 1"}},
  };
  // In the macros row, values are expanded when defined: D is set before X exists, so it stays
  // "$X$" even at use. Text is replaced before the line is split, so Q, whose value runs to the
  // last quotation mark, yields two arguments. The "$" that ends an unknown name can begin the
  // next one, which turns "$a$W$" into "$a100".
  for (const Case& c : cases) {
    loader.lastId = 0;
    EXPECT_EQ(run(c.script), c.trace) << c.what;
    EXPECT_EQ(log.take(), Lines{}) << c.what;
    EXPECT_EQ(loader.openBlocks(), 0u) << c.what;
  }
}

TEST_F(ScriptFixture, ErrorsNameTheFileAndTheNonEmptyLine) {
  Lines trace = run(
      "}\n"                     // 1: no open block
      "\n\n"                    // empty lines are not counted
      "{\n"                     // 2: no header
      " \t\n"                   // 3: blank, but counted
      "#define\n"               // 4
      "#define W\n"             // 5: no name end
      "#define W \"x\n"         // 6: one quotation mark
      "#include\n"              // 7
      "#include \"x\n"          // 8
      "B\n{\nk\n}\n"            // 9 to 12
      "}\n");                   // 13
  // Errors don't stop the load: the sound block after all of them is still reported in full.
  EXPECT_EQ(trace, (Lines{"begin 0 B = 1", "entry 1 k", "end 1"}));
  // Number 3 is absent because the line of blanks counts as a line but is no error.
  EXPECT_EQ(log.take(), (Lines{errorAt(1), errorAt(2), errorAt(4), errorAt(5), errorAt(6), errorAt(7), errorAt(8),
                               errorAt(13)}));
}

TEST_F(ScriptFixture, IncludesShareTheState) {
  writeFile(dir.file("sub.agui"), "#define N \"7\"\nInner\n{\nin $N$\n}\npending\n");
  Lines trace = run("Outer\n{\n  #include \"" + dir.file("sub.agui") + "\"\nafter $N$\n}\n");
  // "pending" is the last line of the included file and is still held when that file ends. The
  // line after the include releases it, as an entry of Outer.
  EXPECT_EQ(trace, (Lines{"begin 0 Outer = 1", "begin 1 Inner = 2", "entry 2 in|7", "end 2", "entry 1 pending",
                          "entry 1 after|7", "end 1"}));
  EXPECT_EQ(log.take(), Lines{});
  // A later load starts afresh: the macro is gone.
  EXPECT_EQ(run("B\n{\nv $N$\n}\n"), (Lines{"begin 0 B = 3", "entry 3 v|$N$", "end 3"}));
}

TEST_F(ScriptFixture, UnbalancedBlocksStayOpenUntilTheNextLoad) {
  run("A\n{\nB\n{\n");
  EXPECT_EQ(loader.openBlocks(), 2u);
  // Even an empty script clears the blocks left over from the load before.
  run("");
  EXPECT_EQ(loader.openBlocks(), 0u);
}

TEST_F(ScriptFixture, SelfIncludeStopsAtTheDepthLimit) {
  std::string self = dir.file("self.agui");
  Lines trace = run("Level\n{\n}\n#include \"" + self + "\"\n", "self.agui");
  // The top file and each nested copy give a begin and an end, so two lines per file read.
  EXPECT_EQ(trace.size(), size_t(2 * (aScriptLoader::maxIncludeDepth + 1)));
  // Logged once, by the deepest copy. Each file has its own line count, so the number is 4 and not
  // a running total.
  EXPECT_EQ(log.take(), Lines{errorAt(4, "self.agui")});
}

TEST_F(ScriptFixture, MissingFileGivesNoCallbacks) {
  // Calls LoadScript directly, since run would create the file. Start and finish are reported even
  // when nothing could be read, so a loader can rely on them as a pair.
  loader.LoadScript(dir.file("none.agui"));
  EXPECT_EQ(loader.trace, (Lines{"start " + dir.file("none.agui"), "finish " + dir.file("none.agui")}));
  EXPECT_FALSE(log.take().empty());  // the file reader's line
}

}  // namespace
