/*
 * Test helper that turns a GameSources description into a playable game folder and runs the engine
 * headless against it. The `zfr` toolkit is driven through the shell in a fixed order: config
 * build, script compile, then one pack per archive. The `zefr` binary then runs with its home and
 * settings redirected into the test's own folder. Every run writes its frames, sound, state dump
 * and output streams as files under `root_`, and the test reads them back afterwards, so the build
 * must come before any run.
 */
#include "game_fixture.h"

#include "support/golden.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>

#include "platform/png.h"

namespace zefr::e2e {

const char* const kDefaultConfig =
    "default_sub_key = \"zefr-e2e\"\n"
    "settings_sub_key = \"zefr-e2e\"\n"
    "settings_section = \"zefr-e2e\"\n"
    "window_caption = \"zefr e2e\"\n"
    "screen_size_code = 1\n"
    "screen_width = 800\n"
    "screen_height = 600\n";

// Pixel keeps its channels in blue, green, red, alpha order, so rgb(200, 60, 60) is stored as
// Pixel{60, 60, 200, 255}.
Pixel rgb(int r, int g, int b, int a) {
  return Pixel{uint8_t(b), uint8_t(g), uint8_t(r), uint8_t(a)};
}

// A pixel counts as edge when it lies within `border` of any side. For example, with w = 10 and
// border = 2, columns 0, 1, 8 and 9 are edge on every row.
Image panel(int w, int h, Pixel fill, Pixel edge, int border) {
  Image img(w, h, fill);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < border || y < border || x >= w - border || y >= h - border) img.at(x, y) = edge;
  return img;
}

namespace {

constexpr const char* kPinnedFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// Wraps the text in single quotes for the shell and turns each inner quote into '\'' (close the
// quote, add an escaped quote, reopen it), so it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string zfr() {
  return quoted(std::string(ZEFR_BIN_DIR) + "/zfr");
}

void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Runs a shell command with its output kept; "" when it exits with 0.
std::string shell(const std::string& command, const fs::path& log) {
  // Both streams go to the log, which each call overwrites. A command killed by a signal counts as
  // a failure just like a nonzero exit.
  const int rc = std::system((command + " >" + quoted(log.string()) + " 2>&1").c_str());
  if (WIFEXITED(rc) && WEXITSTATUS(rc) == 0) return {};
  // The failure text is the command line followed by whatever it printed. Callers treat any
  // non-empty result as the failure to return.
  return command + "\n" + read_file(log);
}

std::string pack(const fs::path& archive, const std::string& family,
                 const std::vector<fs::path>& files, const fs::path& log) {
  // The archive path comes first, then one quoted argument for each input file.
  std::string command = zfr() + " pack --family " + family + " " + quoted(archive.string());
  for (const fs::path& file : files) command += " " + quoted(file.string());
  return shell(command, log);
}

}  // namespace

TestGame::TestGame(const std::string& name) {
  // The pid in the folder name keeps two processes running the same test apart. remove_all clears
  // a folder left over from an earlier run that reused the pid.
  root_ = fs::path(::testing::TempDir()) / ("zefr_e2e_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(root_);
  fs::create_directories(game_dir());
  fs::create_directories(home());
}

TestGame::~TestGame() {
  std::error_code ignored;
  // The error_code overload keeps cleanup from throwing inside a destructor.
  fs::remove_all(root_, ignored);
}

fs::path TestGame::shot(int frame) const {
  return root_ / "shots" / ("frame-" + std::to_string(frame) + ".png");
}

std::optional<Image> TestGame::shot_image(int frame) const {
  // A missing shot reads as an empty string, so the decode step below reports it instead of it
  // failing silently.
  const std::string png = read_file(shot(frame));
  std::string error;
  auto image =
      read_png(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()), &error);
  // ADD_FAILURE does not stop the test, so callers still get the empty optional and must check it.
  if (!image) ADD_FAILURE() << "frame " << frame << ": " << error;
  return image;
}

std::optional<DecodedSound> TestGame::heard() const {
  const std::string wav = read_file(audio_path());
  DecodedSound sound;
  std::string error;
  if (read_wav(std::span(reinterpret_cast<const uint8_t*>(wav.data()), wav.size()), sound, error))
    return sound;
  ADD_FAILURE() << audio_path().string() << ": " << error;
  return std::nullopt;
}

std::string TestGame::build(const GameSources& sources) {
  const fs::path src = root_ / "src", log = root_ / "build.log";
  // The config is built first because the compile step below reads the _CONFIG.ZFR it writes.
  write_file(src / "config.txt", sources.config.empty() ? kDefaultConfig : sources.config);
  if (auto failed = shell(zfr() + " config build " + quoted((src / "config.txt").string()) + " " +
                              quoted((game_dir() / "_CONFIG.ZFR").string()),
                          log);
      !failed.empty())
    return failed;

  const fs::path scenario = src / "scenario", compiled = src / "compiled";
  fs::create_directories(scenario);
  fs::create_directories(compiled);
  for (const auto& [name, text] : sources.scripts) write_file(scenario / (name + ".S"), text);
  if (auto failed = shell(zfr() + " compile --all --encoding utf8 --config " +
                              quoted((game_dir() / "_CONFIG.ZFR").string()) + " -o " +
                              quoted(compiled.string()) + " " + quoted(scenario.string()),
                          log);
      !failed.empty())
    return failed;
  std::vector<fs::path> compiled_files;
  // Every file the compiler wrote is packed. If it wrote none, no script archive is made.
  for (const auto& entry : fs::directory_iterator(compiled)) compiled_files.push_back(entry.path());
  if (!compiled_files.empty())
    if (auto failed = pack(game_dir() / "zr_scr.zfr", "script", compiled_files, log);
        !failed.empty())
      return failed;

  std::vector<fs::path> pictures;
  for (const auto& [name, image] : sources.pictures) {
    pictures.push_back(src / "pictures" / (name + ".png"));
    fs::create_directories(pictures.back().parent_path());
    std::string error;
    // A picture that cannot be encoded stops the build, and the message names the picture.
    if (!write_png_file(image, pictures.back().string(), &error)) return name + ": " + error;
  }
  if (!pictures.empty())
    if (auto failed = pack(game_dir() / "zr_gra.zfr", "picture", pictures, log); !failed.empty())
      return failed;

  // One archive per name, each packed with the family of its files.
  std::map<std::string, std::pair<std::string, std::vector<fs::path>>> archives;
  for (const KitFile& file : sources.kit_files) {
    const fs::path path = src / "files" / file.archive / file.name;
    write_file(path, file.bytes);
    // Files are grouped by archive name. When files of one archive give different families, the
    // last one written wins.
    auto& [family, files] = archives[file.archive];
    family = file.family;
    files.push_back(path);
  }
  // The map is ordered, so archives are packed in name order and the first failing pack ends the
  // build.
  for (const auto& [archive, content] : archives)
    if (auto failed = pack(game_dir() / archive, content.first, content.second, log);
        !failed.empty())
      return failed;
  return {};
}

void TestGame::pin_test_font() const {
  set_font_file(kPinnedFont);
}

void TestGame::set_font_file(const std::string& font_file) const {
  // Replaces the whole of engine.ini, so only the latest font setting survives.
  write_file(settings_dir() / "engine.ini", "[ZEFR]\nFONT_FILE=" + font_file + "\n");
}

RunResult TestGame::run(const RunOptions& options) const {
  const fs::path events = root_ / "input.events", out = root_ / "run.out", err = root_ / "run.err";
  fs::create_directories(root_ / "shots");
  std::string as_user;
  // Only applies when running as root, where permission checks would otherwise not hold. setpriv
  // runs the game under another uid and gid with no extra groups.
  if (options.unprivileged && ::geteuid() == 0) {
    as_user = "setpriv --reuid=65534 --regid=65534 --clear-groups -- ";
    // The run's own outputs stay writable for that user; the game folder keeps its permissions.
    for (const fs::path& open : {root_, root_ / "shots", home()}) {
      fs::create_directories(open);
      fs::permissions(open, fs::perms::all);
    }
    // Directories made inside home() by earlier runs are opened up too, so the other user can
    // write there.
    for (const auto& entry : fs::recursive_directory_iterator(home()))
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::all);
  }
  // HOME and every XDG folder point inside home(), so settings, data and caches never touch the
  // real user's. timeout limits the run to 300 seconds.
  std::string command = "HOME=" + quoted(home().string()) +
                        " XDG_CONFIG_HOME=" + quoted((home() / "config").string()) +
                        " XDG_DATA_HOME=" + quoted((home() / "data").string()) +
                        " XDG_CACHE_HOME=" + quoted((home() / "cache").string()) +
                        " XDG_RUNTIME_DIR=" + quoted(home().string()) + " timeout 300 " + as_user +
                        quoted(std::string(ZEFR_BIN_DIR) + "/zefr") + " --headless --frames " +
                        std::to_string(options.frames) + " --save-dir " +
                        quoted(save_dir().string());
  if (!options.events.empty()) {
    write_file(events, options.events);
    command += " --input " + quoted(events.string());
  }
  for (int frame : options.shots)
    command += " --shot " + quoted(std::to_string(frame) + ":" + shot(frame).string());
  if (options.audio) command += " --audio-out " + quoted(audio_path().string());
  if (options.dump_state) command += " --dump-state " + quoted(dump_path().string());
  for (const std::string& arg : options.extra_args) command += " " + quoted(arg);
  command += " " + quoted(game_dir().string()) + " >" + quoted(out.string()) + " 2>" +
             quoted(err.string());
  const int rc = std::system(command.c_str());
  RunResult result;
  // -1 marks a run that did not exit normally, such as one killed by a signal.
  result.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  result.out = read_file(out);
  result.err = read_file(err);
  return result;
}

std::string compare_with_golden(const fs::path& actual_path, const std::string& group,
                                const std::string& name) {
  const std::string actual_bytes = read_file(actual_path);
  std::string error;
  const auto actual = read_png(
      std::span(reinterpret_cast<const uint8_t*>(actual_bytes.data()), actual_bytes.size()),
      &error);
  // A frame that cannot be decoded gives a message right away, without reaching the golden
  // comparison.
  if (!actual) return "frame " + actual_path.string() + " unreadable: " + error;
  return test_support::compare_with_golden(*actual, group, name);
}

RunResult TestGame::run_cleanly(const RunOptions& options) const {
  RunResult result = run(options);
  // EXPECT keeps going on failure, so the result is still returned for the caller to inspect.
  EXPECT_EQ(result.status, 0) << result.err;
  for (const std::string& line : unexpected_reports(result.err))
    ADD_FAILURE() << "unexpected message: " << line;
  return result;
}

RunResult TestGame::play_recorded(int frames, const std::string& events,
                                  std::vector<int> shots) const {
  RunOptions options;
  options.frames = frames;
  options.events = events;
  options.shots = std::move(shots);
  options.audio = true;
  options.dump_state = true;
  return run_cleanly(options);
}

std::map<std::string, std::string> TestGame::play_for_state(RunOptions options) const {
  // options is taken by value, so forcing the dump on leaves the caller's copy unchanged.
  options.dump_state = true;
  run_cleanly(options);
  return read_state_dump(dump_path());
}

std::map<std::string, std::string> read_state_dump(const fs::path& path) {
  std::map<std::string, std::string> values;
  for (const std::string& line : lines_of(read_file(path))) {
    const size_t eq = line.find('=');
    // The line is split at the first '=', so values may contain '=' themselves. Lines without '='
    // are dropped, and a repeated name keeps its last value. For example, "S71=100" maps S71 to
    // "100".
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the newline, so "a\nb\n" gives {"a", "b"} with no empty last line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool is_not_built_yet_report(const std::string& line) {
  const std::string prefix = "zefr: ", suffix = ": not built yet";
  // The prefix is 6 characters and the suffix 15, so the strict > needs at least 22 characters.
  // That means WHAT must be non-empty, and "zefr: : not built yet" does not match.
  return line.size() > prefix.size() + suffix.size() && line.starts_with(prefix) &&
         line.ends_with(suffix);
}

std::vector<std::string> unexpected_reports(const std::string& err) {
  std::vector<std::string> unexpected;
  for (const std::string& line : lines_of(err))
    if (!is_not_built_yet_report(line)) unexpected.push_back(line);
  return unexpected;
}

}  // namespace zefr::e2e
