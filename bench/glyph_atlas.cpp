// The message text: a full page (4 lines of 38 characters at 28 px) composed over a typical
// 1280 x 720 background, beside a memcpy of one frame as the yardstick; and rendering the glyph
// atlas of a whole font (IPA Gothic) at 28 px, what a missing "_FONTSET.ZFR" costs at start.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/glyphs.h"
#include "platform/headless/headless_backend.h"
#include "platform/text_codec.h"
#include "state/engine.h"
#include "text/glyph_atlas.h"
#include "text/message_display.h"

namespace zefr {
namespace {

constexpr int kW = 1280, kH = 720, kSize = 28;
constexpr const char* kFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

GlyphAtlas render_atlas() {
  std::string error;
  auto renderer = GlyphRenderer::open(kFont, 0, {kSize, false, 0, 0}, error);
  if (!renderer) return {};
  return build_glyph_atlas(*renderer, atlas_cell_width(kSize), atlas_cell_height(kSize),
                           "IPAGothic");
}

struct Page {
  std::unique_ptr<Kit> kit;
  std::unique_ptr<Engine> engine;
  int background = -1;

  Page() {
    std::string error;
    kit = std::make_unique<Kit>(make_headless_backend({}, error));
    kit->set_screen_mode(kW, kH, 32, 60);
    kit->start();
    engine = std::make_unique<Engine>(*kit);
    Engine& e = *engine;
    Image sky(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) sky.at(x, y) = {uint8_t(x), uint8_t(y), uint8_t(x + y), 255};
    background = kit->make_drawable(sky);
    e.message.atlas = render_atlas();
    e.message.font.size = kSize;
    build_kana_drawables(e, 0);
    const int window[][2] = {{184, 40}, {185, 500}, {186, 50},    {187, 30},
                             {190, 38}, {191, 4},   {192, kSize}, {193, 40}};
    for (const auto& [n, value] : window) e.vars.s[size_t(n)] = value;
    e.vars.g[58] = 255;
    const std::string line = text::utf8_to_sjis_lossy(
        "灯台の光が海を渡り、岬の上で古い手紙がふたたび読まれる日を待っていた。それから");
    for (int i = 0; i < 4; ++i) message_line(e, line, 0xFFFFFF);
  }
};

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint32_t> from(size_t(kW) * kH, 0x80402010u), to(size_t(kW) * kH);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(from.size()) * 4);
}
BENCHMARK(BM_MemcpyFrame);

void BM_FullPageOverFrame(benchmark::State& state) {
  Page page;
  if (!page.engine->message.atlas.whole()) return state.SkipWithError("font missing");
  for (auto _ : state) {
    page.kit->draw(page.background, 0, 0, false);
    draw_message_text(*page.engine, 255);
    benchmark::DoNotOptimize(page.kit->back_buffer().pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(page.engine->message.items.size()));
}
BENCHMARK(BM_FullPageOverFrame)->Unit(benchmark::kMicrosecond);

void BM_BuildGlyphAtlas(benchmark::State& state) {
  for (auto _ : state) {
    GlyphAtlas atlas = render_atlas();
    if (!atlas.whole()) return state.SkipWithError("font missing");
    benchmark::DoNotOptimize(atlas.planes.data());
  }
  state.SetItemsProcessed(state.iterations() * kAtlasCellCount);
}
BENCHMARK(BM_BuildGlyphAtlas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zefr
