// The translators' tools on real games: the demo's texts exported to a PO catalogue that
// gettext accepts, imported back unchanged byte for byte, refused with the place of every
// character the game cannot store, and imported translated, after which the demo plays
// through with the new texts; the fit check on an overflowing fixture and on the demo.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>

#include "game_fixture.h"

namespace zefr::e2e {
namespace {

struct Tool {
  int status = -1;
  std::string out, err;
};

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a program with `args` (each quoted), keeping its output.
Tool run(const std::string& program, const std::vector<std::string>& args, const fs::path& dir) {
  std::string command = program;
  for (const std::string& arg : args) command += " " + quoted(arg);
  const fs::path out = dir / "tool.out", err = dir / "tool.err";
  const int rc =
      std::system((command + " >" + quoted(out.string()) + " 2>" + quoted(err.string())).c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, read_file(out), read_file(err)};
}

Tool zfr(const std::vector<std::string>& args, const fs::path& dir) {
  return run(quoted(std::string(ZEFR_BIN_DIR) + "/zfr"), args, dir);
}

void write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

const fs::path kDemo = fs::path(ZEFR_BIN_DIR) / "demo";
const fs::path kDemoScripts = kDemo / "zr_scr.zfr";

// Every entry's translation made from its text: names in capitals, menu items with a prefix,
// lines by turns longer and cut short at a blank outside the tags.
std::string translated(const std::string& context, const std::string& text, int index) {
  if (context == "name") {
    std::string upper = text;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    return upper;
  }
  if (context == "choice") return "Choose: " + text;
  if (index % 2 == 0) return text + " That much was certain, whatever came after.";
  size_t cut = std::string::npos;
  int depth = 0;
  for (size_t k = 0; k < text.size() / 2; ++k) {
    depth += text[k] == '[' ? 1 : text[k] == ']' ? -1 : 0;
    if (text[k] == ' ' && depth == 0) cut = k;
  }
  return cut == std::string::npos ? text + "!" : text.substr(0, cut) + "...";
}

// The catalogue with every entry translated; msgid and msgctxt are one-line strings as
// the export writes them.
std::string translate_catalogue(const std::string& po) {
  static const std::regex entry(R"re((msgctxt "([^"]*)"\n)?msgid "(.+)"\nmsgstr "")re");
  std::string out;
  int index = 0;
  auto from = po.cbegin();
  for (std::sregex_iterator it(po.begin(), po.end(), entry), end; it != end; ++it) {
    const std::smatch& m = *it;
    out.append(from, m[0].first);
    out += m[1].str() + "msgid \"" + m[3].str() + "\"\nmsgstr \"" +
           translated(m[2].str(), m[3].str(), index++) + "\"";
    from = m[0].second;
  }
  out.append(from, po.cend());
  return out;
}

class TextTools : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kDemoScripts)) << "the demo is not built in " << kDemo;
    dir_ = fs::path(::testing::TempDir()) / ("zefr_text_tools_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string exported() {
    const Tool t = zfr({"text", "export", kDemoScripts.string(), "-"}, dir_);
    EXPECT_EQ(t.status, 0) << t.err;
    return t.out;
  }

  fs::path dir_;
};

TEST_F(TextTools, ExportIsAValidCatalogueOfEveryTextWithItsRecordAndSpeaker) {
  const std::string po = exported();
  write(dir_ / "demo.po", po);
  const Tool check =
      run("msgfmt", {"--check", "-o", "/dev/null", (dir_ / "demo.po").string()}, dir_);
  EXPECT_EQ(check.status, 0) << "msgfmt (gettext) must be installed: " << check.err;
  for (const char* expected : {
           "Content-Type: text/plain; charset=UTF-8",
           "\n#: SCENE1.S:10\nmsgid \"The tide was out, and the sand still held the cold of the "
           "night.\"\nmsgstr \"\"\n",
           "\n\n#. record SCENE1:",
           "msgctxt \"name\"\nmsgid \"Mina\"",
           "msgctxt \"Mina\"\nmsgid \"\\\"Tobi! Over here! You came after all.\\\"\"",
           "msgctxt \"choice\"\nmsgid \"Begin the story\"",
       })
    EXPECT_NE(po.find(expected), std::string::npos) << expected;
}

TEST_F(TextTools, AnUnchangedCatalogueGivesTheSameScriptsByteForByte) {
  write(dir_ / "demo.po", exported());
  // Also after msgmerge has rewrapped it, as translators' tools do.
  const Tool merge = run("msgmerge",
                         {"-q", "-o", (dir_ / "merged.po").string(), (dir_ / "demo.po").string(),
                          (dir_ / "demo.po").string()},
                         dir_);
  ASSERT_EQ(merge.status, 0) << merge.err;
  for (const char* po : {"demo.po", "merged.po"}) {
    const fs::path out = dir_ / (std::string(po) + ".zfr");
    const Tool t =
        zfr({"text", "import", kDemoScripts.string(), (dir_ / po).string(), out.string()}, dir_);
    ASSERT_EQ(t.status, 0) << po << ": " << t.err;
    EXPECT_EQ(read_file(out), read_file(kDemoScripts)) << po;
  }
}

// A folder of compiled files works as the archive does (the define file aside); the output
// folder must be another.
TEST_F(TextTools, AFolderOfCompiledScriptsRoundTripsIntoAnotherFolder) {
  const fs::path compiled = fs::path(ZEFR_BIN_DIR) / "demo-build" / "compiled";
  ASSERT_TRUE(fs::exists(compiled / "scene1.CMP"));
  Tool t = zfr({"text", "export", compiled.string(), (dir_ / "folder.po").string()}, dir_);
  ASSERT_EQ(t.status, 0) << t.err;
  const auto entries = [](const std::string& po) { return po.substr(po.find("#. record")); };
  EXPECT_EQ(entries(read_file(dir_ / "folder.po")), entries(exported()))
      << "the folder and the archive differ";
  t = zfr(
      {"text", "import", compiled.string(), (dir_ / "folder.po").string(), (dir_ / "out").string()},
      dir_);
  ASSERT_EQ(t.status, 0) << t.err;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(compiled)) {
    if (entry.path().stem() == "_DEF") continue;
    EXPECT_EQ(read_file(dir_ / "out" / entry.path().filename()), read_file(entry.path()))
        << entry.path();
    ++files;
  }
  EXPECT_GT(files, 4);
  t = zfr({"text", "import", compiled.string(), (dir_ / "folder.po").string(), compiled.string()},
          dir_);
  EXPECT_EQ(t.status, 1);
  EXPECT_NE(t.err.find("is also an input"), std::string::npos) << t.err;
}

TEST_F(TextTools, ImportRefusesWhatTheGameCannotStoreOrNoLongerHasAndWritesNothing) {
  const std::string po = exported();
  std::string bad = po;
  const std::string tide = "held the cold of the night.\"\nmsgstr \"\"";
  const size_t at = bad.find(tide);
  ASSERT_NE(at, std::string::npos);
  bad.replace(at, tide.size(), "held the cold of the night.\"\nmsgstr \"La marée était basse.\"");
  // Where the untranslatable text lands: its msgstr line, and the first line of its entry
  // (after the blank line that ends the one before).
  const size_t msgstr = bad.find("msgstr \"La mar");
  const auto line_at = [&](size_t pos) {
    return std::to_string(1 + std::count(bad.begin(), bad.begin() + long(pos), '\n'));
  };
  const std::string entry = line_at(bad.rfind("\n\n", msgstr) + 2);
  const std::string place = (dir_ / "in.po").string() + ":" + line_at(msgstr);
  std::string stale = po;
  stale.replace(stale.find("The tide was out"), 8, "The sea was out");
  const struct {
    const char* what;
    std::string po;
    std::string message;
  } cases[] = {
      {"unstorable", bad,
       place + ":15: Shift-JIS cannot store 'é', in the entry at line " + entry + "\n" + place +
           ":18: Shift-JIS cannot store 'é', in the entry at line " + entry + "\n"},
      {"stale", stale, " holds another text now; export again and merge the translation"},
      {"broken", "msgid \"x\"\n", ":2: the entry has no msgstr"},
  };
  for (const auto& c : cases) {
    write(dir_ / "in.po", c.po);
    const fs::path out = dir_ / "out.zfr";
    const Tool t = zfr(
        {"text", "import", kDemoScripts.string(), (dir_ / "in.po").string(), out.string()}, dir_);
    EXPECT_EQ(t.status, 1) << c.what;
    EXPECT_NE(t.err.find(c.message), std::string::npos) << c.what << ": " << t.err;
    EXPECT_FALSE(fs::exists(out)) << c.what;
  }
}

TEST_F(TextTools, CheckIsQuietOnTheDemo) {
  const Tool t = zfr({"text", "check", kDemoScripts.string()}, dir_);
  EXPECT_EQ(t.status, 0) << t.out << t.err;
  EXPECT_EQ(t.out, "");
}

// A window of 10 full-width (20 half-width) characters a line and 2 lines: the second page
// needs 3 lines.
TEST(TextCheck, FindsThePageThatOverflowsItsWindowInScriptOrCatalogue) {
  TestGame game("text_check");
  GameSources sources;
  sources.config = std::string(kDefaultConfig) +
                   "param_17 = 20\nparam_18 = 30\nparam_19 = 10\nparam_20 = 2\n"
                   "param_21 = 400\nparam_22 = 100\nparam_23 = 0\nparam_24 = 400\n";
  sources.scripts["_start"] =
      "Short.\n"
      "A page that runs on and on for more than two lines.\n"
      "Fits in two lines.\n";
  ASSERT_EQ(game.build(sources), "");
  const fs::path scripts = game.game_dir() / "zr_scr.zfr", dir = game.game_dir().parent_path();
  Tool t = zfr({"text", "check", scripts.string()}, dir);
  EXPECT_EQ(t.status, 1) << t.err;
  EXPECT_EQ(t.out, "_START.S:2: page needs 3 lines, window holds 2\n");

  // The same check on a translation before it is imported points at the catalogue entry.
  t = zfr({"text", "export", scripts.string(), (dir / "game.po").string()}, dir);
  ASSERT_EQ(t.status, 0) << t.err;
  std::string po = read_file(dir / "game.po");
  const std::string fits = "msgid \"Fits in two lines.\"\nmsgstr \"\"";
  ASSERT_NE(po.find(fits), std::string::npos) << po;
  po.replace(
      po.find(fits), fits.size(),
      "msgid \"Fits in two lines.\"\nmsgstr \"Now this translated page needs three lines, too.\"");
  write(dir / "game.po", po);
  t = zfr({"text", "check", "--po", (dir / "game.po").string(), scripts.string()}, dir);
  EXPECT_EQ(t.status, 1) << t.err;
  // The entry starts with its record comment.
  const size_t entry = po.rfind("#. record", po.find("msgid \"Fits"));
  const std::string entry_line =
      std::to_string(std::count(po.begin(), po.begin() + long(entry), '\n') + 1);
  EXPECT_NE(t.out.find("_START.S:2: page needs 3 lines, window holds 2\n"), std::string::npos)
      << t.out;
  EXPECT_NE(t.out.find("game.po:" + entry_line + ": page needs 3 lines, window holds 2\n"),
            std::string::npos)
      << t.out;
}

// The demo with every text translated, played through by clicks at the first menu plate's
// place (they read on and take the first item of each menu) with the text shown at once.
class DemoPlaythroughTranslated : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game_ = new TestGame("demo_translated");
    if (!fs::exists(kDemoScripts)) return;
    fs::copy(kDemo, game_->game_dir(), fs::copy_options::recursive);
    const fs::path dir = game_->game_dir().parent_path();
    std::string config = read_file(fs::path(ZEFR_TEST_DATA) / ".." / ".." / "demo" / "config.txt");
    config = std::regex_replace(config, std::regex("param_258 = \\d+"), "param_258 = 255");
    write(dir / "config.txt", config);
    steps_.push_back(zfr({"config", "build", (dir / "config.txt").string(),
                          (game_->game_dir() / "_CONFIG.ZFR").string()},
                         dir));
    steps_.push_back(
        zfr({"text", "export", kDemoScripts.string(), (dir / "demo.po").string()}, dir));
    write(dir / "english.po", translate_catalogue(read_file(dir / "demo.po")));
    steps_.push_back(zfr({"text", "import", kDemoScripts.string(), (dir / "english.po").string(),
                          (game_->game_dir() / "zr_scr.zfr").string()},
                         dir));
    RunOptions options;
    options.frames = kRunFrames;
    for (int frame = 150; frame < kRunFrames; frame += 20)
      options.events += std::to_string(frame) + " click 640 210\n";
    for (const auto& g : kGoldenFrames) options.shots.push_back(g.frame);
    result_ = game_->run(options);
  }
  static void TearDownTestSuite() {
    delete game_;
    game_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kDemoScripts)) << "the demo is not built in " << kDemo;
    for (const Tool& step : steps_) ASSERT_EQ(step.status, 0) << step.err;
  }

  struct GoldenFrame {
    int frame;
    const char* name;
  };
  static constexpr GoldenFrame kGoldenFrames[] = {
      {140, "title-menu-translated"},          // a longer title line and the menu items
      {230, "shore-speaker-and-longer-line"},  // the name in capitals; words kept whole
      {420, "room-after-the-first-branch"},    // a shorter line where the beach branch led
      {750, "the-end-translated"},             // the branches met again and reached the end
  };
  static constexpr int kRunFrames = 760;
  static inline TestGame* game_ = nullptr;
  static inline RunResult result_;
  static inline std::vector<Tool> steps_;
};

TEST_F(DemoPlaythroughTranslated, EndsNormallyWithNothingButPartsNotBuiltYet) {
  EXPECT_EQ(result_.status, 0) << result_.err;
  for (const std::string& line : unexpected_reports(result_.err))
    ADD_FAILURE() << "unexpected message: " << line;
}

TEST_F(DemoPlaythroughTranslated, FramesShowTheTranslation) {
  for (const GoldenFrame& golden : kGoldenFrames)
    EXPECT_EQ(compare_with_golden(game_->shot(golden.frame), "demo-translated", golden.name), "")
        << "frame " << golden.frame;
}

}  // namespace
}  // namespace zefr::e2e
