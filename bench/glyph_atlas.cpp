// The message text: a full page (4 lines of 38 characters at 28 px) composed over a typical
// 1280 x 720 background, beside a memcpy of one frame as the yardstick; laying out a page whose
// glyphs are rendered now (a new page of unseen characters), and with them cached; and every
// cell of a whole font (IPA Gothic) at 28 px, which start-up no longer renders.
#include <benchmark/benchmark.h>

#include <algorithm>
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

const std::string& page_line() {
  static const std::string line = text::utf8_to_sjis_lossy(
      "灯台の光が海を渡り、岬の上で古い手紙がふたたび読まれる日を待っていた。それから");
  return line;
}

GlyphAtlas font_atlas(size_t cache_bytes = kGlyphCacheBytes) {
  std::string error;
  std::shared_ptr<const GlyphRenderer> renderer =
      GlyphRenderer::open(kFont, 0, {kSize, false, 0, 0}, error);
  if (!renderer) return {};
  const int cw = atlas_cell_width(kSize), ch = atlas_cell_height(kSize);
  return GlyphAtlas(
      cw, ch, "IPAGothic",
      [renderer, cw, ch](int cell, std::span<uint8_t> planes) {
        return render_atlas_cell(*renderer, cell, cw, ch, planes);
      },
      cache_bytes);
}

bool has_font(const GlyphAtlas& atlas) {
  const std::span<const uint8_t> face = atlas.face(atlas_cell(0x82A0));
  return std::any_of(face.begin(), face.end(), [](uint8_t v) { return v != 0; });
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
    e.message.atlas = font_atlas();
    e.message.font.size = kSize;
    build_kana_drawables(e, 0);
    const int window[][2] = {{184, 40}, {185, 500}, {186, 50},    {187, 30},
                             {190, 38}, {191, 4},   {192, kSize}, {193, 40}};
    for (const auto& [n, value] : window) e.vars.s[size_t(n)] = value;
    e.vars.g[58] = 255;
    for (int i = 0; i < 4; ++i) message_line(e, page_line(), 0xFFFFFF);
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
  if (!has_font(page.engine->message.atlas)) return state.SkipWithError("font missing");
  for (auto _ : state) {
    page.kit->draw(page.background, 0, 0, false);
    draw_message_text(*page.engine, 255);
    benchmark::DoNotOptimize(page.kit->back_buffer().pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(page.engine->message.items.size()));
}
BENCHMARK(BM_FullPageOverFrame)->Unit(benchmark::kMicrosecond);

// A page of characters not seen before: each glyph rendered (FreeType and the edge blur) as the
// line is laid out, what a new page costs the frame it appears in.
void BM_PageOfNewGlyphs(benchmark::State& state) {
  Page page;
  Engine& e = *page.engine;
  if (!has_font(e.message.atlas)) return state.SkipWithError("font missing");
  for (auto _ : state) {
    state.PauseTiming();
    clear_page(e);
    e.message.atlas = font_atlas();
    build_kana_drawables(e, 1);
    state.ResumeTiming();
    message_line(e, page_line(), 0xFFFFFF);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(e.message.items.size()));
}
BENCHMARK(BM_PageOfNewGlyphs)->Unit(benchmark::kMicrosecond);

// The same line again: its glyphs come from the cache.
void BM_PageOfCachedGlyphs(benchmark::State& state) {
  Page page;
  Engine& e = *page.engine;
  if (!has_font(e.message.atlas)) return state.SkipWithError("font missing");
  for (auto _ : state) {
    clear_page(e);
    message_line(e, page_line(), 0xFFFFFF);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(e.message.items.size()));
}
BENCHMARK(BM_PageOfCachedGlyphs)->Unit(benchmark::kMicrosecond);

// Every cell of the font rendered, as start-up once did before the first frame.
void BM_RenderEveryCell(benchmark::State& state) {
  for (auto _ : state) {
    const GlyphAtlas atlas = font_atlas(size_t(1) << 30);
    if (!has_font(atlas)) return state.SkipWithError("font missing");
    for (int cell = 0; cell < kAtlasCellCount; ++cell) benchmark::DoNotOptimize(atlas.planes(cell));
  }
  state.SetItemsProcessed(state.iterations() * kAtlasCellCount);
}
BENCHMARK(BM_RenderEveryCell)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace zefr
