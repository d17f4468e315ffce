// A slot save and a slot load of a 1280 x 720 game with a 160 x 90 thumbnail taken from the
// screen and a full backlog, on the headless kit, beside the 16.7 ms a frame may take at 60 Hz.
// The parts: building the file in memory, and decoding it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless/headless_backend.h"
#include "state/system_values.h"
#include "system/save/save.h"
#include "system/save/slot_file.h"
#include "system/save/slot_snapshot.h"
#include "system/save/thumbnail.h"

namespace zefr {
namespace {

namespace fs = std::filesystem;

struct Game {
  std::unique_ptr<Kit> kit;
  std::unique_ptr<Engine> engine;
  // The default member initialiser runs before the constructor body, so dir is set when
  // create_directories uses it below.
  fs::path dir = fs::temp_directory_path() / "zefr-bench-save";

  Game() {
    std::string error;
    kit = std::make_unique<Kit>(make_headless_backend({}, error));
    kit->set_screen_mode(1280, 720, 32, 60);
    kit->start();
    // The engine is made after the kit starts and takes *kit. kit is declared first, so it is
    // destroyed after the engine.
    engine = std::make_unique<Engine>(*kit);
    fs::create_directories(dir);
    Engine& e = *engine;
    e.paths.save_dir = dir.string();
    e.params.screen_width = 1280;
    e.params.screen_height = 720;
    e.params.param[127] = 160;
    e.params.param[128] = 90;
    e.vars.s[kSvPlayState] = 1;
    // The backlog gets 300 entries of 120 characters each, with the letter cycling a..z, so every
    // backlog field is full when saved.
    for (int k = 0; k < 300; ++k) {
      e.message.backlog.text.push_back(std::string(120, 'a' + k % 26));
      e.message.backlog.background.push_back("BG_ROOM");
      e.message.backlog.sprites.push_back("CH_MINA_A,CH_TOBI_A,1");
      e.message.backlog.speakers.push_back("Mina,MINA001");
    }
    // Each of the first 10000 variables holds its own index, so the saved variables are not all
    // zero.
    for (int i = 0; i < 10000; ++i) e.vars.v[size_t(i)] = int16_t(i);
  }
  ~Game() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dir, ec);
  }
};

void BM_SaveToSlot(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    // Each iteration captures a fresh thumbnail and then overwrites the same slot 1, so both steps
    // are timed.
    capture_thumbnail_screen(*game.engine);
    benchmark::DoNotOptimize(save_to_slot(*game.engine, 1));
  }
}
BENCHMARK(BM_SaveToSlot)->Unit(benchmark::kMillisecond);

void BM_LoadSlot(benchmark::State& state) {
  Game game;
  // Slot 1 is saved once before the loop, so only the loads are timed.
  save_to_slot(*game.engine, 1);
  for (auto _ : state) benchmark::DoNotOptimize(load_slot(*game.engine, 1));
}
BENCHMARK(BM_LoadSlot)->Unit(benchmark::kMillisecond);

void BM_EncodeSlotFile(benchmark::State& state) {
  Game game;
  SlotFile slot = snapshot_game(*game.engine, "2026/12/13 09:08:07\n");
  // The thumbnail is scaled outside the loop, so only the encoding is timed.
  slot.thumbnail = scale_thumbnail(game.kit->back_buffer(), {160, 90}, 4);
  for (auto _ : state) benchmark::DoNotOptimize(encode_slot_file(slot, {160, 90}));
}
BENCHMARK(BM_EncodeSlotFile)->Unit(benchmark::kMicrosecond);

void BM_DecodeSlotFile(benchmark::State& state) {
  Game game;
  // The bytes are encoded once, without a thumbnail, and decoded repeatedly. error is reused
  // across iterations.
  const std::vector<uint8_t> bytes =
      encode_slot_file(snapshot_game(*game.engine, "caption"), {160, 90});
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(decode_slot_file(bytes, {160, 90}, error));
}
BENCHMARK(BM_DecodeSlotFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zefr
