// Small games made by a test: sources written to a private folder, built into archives with
// the toolkit exactly as an author would, then played by `zefr --headless`. Frames, sound
// and the state dump come back as files the test reads.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/wav_reader.h"
#include "platform/image.h"

namespace zefr::e2e {

namespace fs = std::filesystem;

// A file packed into another archive: one of the kit archives (zr_se.zfr, zr_cv.zfr,
// zr_ogm.zfr, ...) by default, or an archive of another pack family ("music", "append").
struct KitFile {
  std::string archive;  // "zr_se.zfr"
  std::string name;     // the entry name, "SE01.WAV"
  std::string bytes;
  std::string family = "kit";
};

struct GameSources {
  // Parameter-file text for `zfr config build`; kDefaultConfig gives an 800 x 600 game.
  std::string config;
  // Scenario scripts in UTF-8: the name without ".S", and the source.
  std::map<std::string, std::string> scripts;
  // Pictures packed into zr_gra.zfr under NAME.png.
  std::map<std::string, Image> pictures;
  std::vector<KitFile> kit_files;
};

// A game with an 800 x 600 screen and nothing else set.
extern const char* const kDefaultConfig;

// Pictures the tests draw.
Pixel rgb(int r, int g, int b, int a = 255);
// A panel of `fill` with a border `border` pixels wide of `edge`.
Image panel(int w, int h, Pixel fill, Pixel edge, int border);

struct RunOptions {
  int frames = 60;
  std::string events;       // events-file text; empty: no input
  std::vector<int> shots;   // frames to write as PNG
  bool audio = false;       // write the mixer's output as WAV
  bool dump_state = false;  // write the state dump at exit
  // Permissions do not bind root: a test that needs them to hold runs the game as the
  // unprivileged user "nobody" when the tests run as root (as CI does), and as itself otherwise.
  bool unprivileged = false;
  std::vector<std::string> extra_args;
};

struct RunResult {
  int status = -1;  // the exit status, -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// One test game in a folder of its own under the test temporary folder, removed at the end.
// Its settings, saves, lock and caches stay inside that folder.
class TestGame {
 public:
  explicit TestGame(const std::string& name);
  ~TestGame();
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  // Writes the sources and builds them with zfr; "" on success, else what failed with the
  // toolkit's output.
  std::string build(const GameSources& sources);
  RunResult run(const RunOptions& options) const;
  // Runs and expects a clean end: status 0 and no reports but "not built yet" (each other one
  // fails the test).
  RunResult run_cleanly(const RunOptions& options) const;
  // As run_cleanly for `frames` frames of `events`, writing the `shots`, the sound and the
  // state dump: the whole record of a run that a later run is compared with.
  RunResult play_recorded(int frames, const std::string& events, std::vector<int> shots) const;
  // As run_cleanly with the state dump on, giving the dump.
  std::map<std::string, std::string> play_for_state(RunOptions options) const;
  // Makes the game's text use the pinned test font (IPA Gothic), so frames with text compare
  // exactly on every machine.
  void pin_test_font() const;
  // Names `font_file` (a path or a family) as the player's own font in the engine's settings.
  void set_font_file(const std::string& font_file) const;

  fs::path game_dir() const { return root_ / "game"; }
  fs::path home() const { return root_ / "home"; }
  // Where runs keep their saves, and their settings files (engine.ini, GAME-ID.ini).
  fs::path save_dir() const { return home() / "save"; }
  fs::path settings_dir() const { return home() / "config" / "zefr"; }
  fs::path shot(int frame) const;
  // The picture of a shot; a missing or undecodable shot is a test failure naming the frame.
  std::optional<Image> shot_image(int frame) const;
  fs::path audio_path() const { return root_ / "audio.wav"; }
  // The sound a run with `audio` on wrote; a missing or undecodable recording is a test failure.
  std::optional<DecodedSound> heard() const;
  fs::path dump_path() const { return root_ / "state.txt"; }

 private:
  fs::path root_;
};

// Compares a frame the run wrote with the expected picture tests/data/golden/GROUP/NAME.png.
// "" when they are equal; otherwise the message names the actual frame and a difference
// picture written beside the build. ZEFR_REBASELINE=1 rewrites the expected picture instead.
std::string compare_with_golden(const fs::path& actual, const std::string& group,
                                const std::string& name);

// NAME=VALUE lines of a state dump.
std::map<std::string, std::string> read_state_dump(const fs::path& path);

std::string read_file(const fs::path& path);
std::vector<std::string> lines_of(const std::string& text);
// A line the runtime prints for an entry point not built yet ("zefr: WHAT: not built yet").
bool is_not_built_yet_report(const std::string& line);
// The lines of `err` that are not "not built yet" reports.
std::vector<std::string> unexpected_reports(const std::string& err);

}  // namespace zefr::e2e
