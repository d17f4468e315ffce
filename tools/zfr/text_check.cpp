/*
 * Checks whether translated pages still fit the message window. page_fit derives the window's text
 * metrics and placement from the game's parameters. check_pages applies a catalogue's translations
 * to a copy of each script, splits its text records into pages and measures each page. It reports
 * pages that need more lines than the window holds or reach past the screen's right or bottom
 * edge, pointing at the PO entry that translated the page's last line, or at the script's source
 * line when no entry did.
 */
#include "zfr/text_check.h"

#include <filesystem>

#include "platform/files.h"
#include "script/command_table.h"
#include "script/script_texts.h"
#include "text/layout_settings.h"
#include "text/window_params.h"

namespace zfr {
namespace {

// The message lines of one page, and where its last line comes from.
struct Page {
  std::vector<std::string> lines;
  uint32_t last_record = 0;
  uint16_t last_source_line = 0;
};

// Ends a page: the click wait that clears it, and CLS.
bool ends_page(uint8_t opcode) {
  // CLS's opcode is looked up once; without a CLS row it stays 0 and only click waits end pages.
  static const uint8_t cls = [] {
    const zefr::CommandInfo* row = zefr::find_command("CLS");
    return row ? row->opcode : uint8_t(0);
  }();
  return opcode == uint8_t(zefr::LineOp::kClickWait) || (cls != 0 && opcode == cls);
}

std::vector<Page> pages_of(const zefr::CompiledScript& script) {
  // The list starts with one open page that text lines are appended to.
  std::vector<Page> pages(1);
  for (auto r = zefr::record_at(script.code, 0); r; r = zefr::record_at(script.code, r->next)) {
    const std::optional<uint8_t> opcode = r->opcode();
    if (!opcode || r->length == 0) continue;
    // A new page opens only when the current one has lines, so consecutive waits make no empty
    // pages.
    if (ends_page(*opcode) && !pages.back().lines.empty()) pages.emplace_back();
    if (*opcode != uint8_t(zefr::LineOp::kText)) continue;
    // The operand after the opcode is a u16 index into `strings`; a missing or out-of-range index
    // skips the record.
    const std::optional<uint16_t> index = zefr::OperandReader(r->body.subspan(1)).u16();
    if (!index || *index >= script.strings.size()) continue;
    pages.back().lines.push_back(script.strings[*index]);
    pages.back().last_record = r->position;
    pages.back().last_source_line = r->line;
  }
  // The trailing empty page is dropped, so a script with no text yields no pages.
  if (pages.back().lines.empty()) pages.pop_back();
  return pages;
}

}  // namespace

PageFit page_fit(const zefr::GameParams& params) {
  const zefr::WindowParams window = zefr::window_params(params);
  const zefr::TextMetrics& m = window.standard;
  PageFit fit;
  fit.metrics = zefr::game_layout_metrics(params, m.line_length, m.lines, true);
  fit.column_pitch = m.font_size;
  fit.line_pitch = m.line_pitch;
  fit.text_x = window.x + m.offset_x;
  fit.text_y = window.y + m.offset_y;
  fit.screen_width = params.screen_width;
  fit.screen_height = params.screen_height;
  return fit;
}

std::optional<PageFit> page_fit_from_config(const std::string& config_path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!zefr::read_file(config_path, bytes, error)) {
    error += " (the game's parameter file; --config names another)";
    return std::nullopt;
  }
  // A read failure gets a hint about --config appended; decoding itself reports nothing.
  return page_fit(zefr::decode_game_params(bytes));
}

std::vector<std::string> check_pages(const ScriptSet& set, const CatalogReport& catalog,
                                     const std::string& po_name, const PageFit& fit) {
  std::vector<std::string> out;
  for (size_t k = 0; k < set.files.size(); ++k) {
    if (!set.files[k].script) continue;
    // The copy leaves the loaded set untouched while translations are applied.
    zefr::CompiledScript script = *set.files[k].script;
    std::string error;
    if (auto it = catalog.translations.find(k); it != catalog.translations.end())
      zefr::replace_texts(script, it->second, error);  // checked when the catalogue was read
    for (const Page& page : pages_of(script)) {
      const zefr::PageExtent extent = zefr::measure_page(page.lines, fit.metrics);
      // The page's last text record chooses the entry line given in messages.
      auto entry = catalog.entry_lines.find({k, page.last_record});
      const std::string where = entry != catalog.entry_lines.end()
                                    ? po_name + ":" + std::to_string(entry->second)
                                    : script_display_name(set.files[k]) +
                                          ".S:" + std::to_string(page.last_source_line + 1);
      if (extent.lines > fit.metrics.max_lines)
        out.push_back(where + ": page needs " + std::to_string(extent.lines) +
                      " lines, window holds " + std::to_string(fit.metrics.max_lines));
      // For example, with text_x 20, 40 columns and pitch 24, right is 20 + 40 × 24 / 2 = 500.
      // With text_y 300, 4 lines and line pitch 26, bottom is 300 + 104 + 12 = 416.
      const int right = fit.text_x + extent.columns * fit.column_pitch / 2;
      const int bottom = fit.text_y + extent.lines * fit.line_pitch + 12;
      // A screen size of 0 turns off that edge's check.
      if (fit.screen_width > 0 && right > fit.screen_width)
        out.push_back(where + ": page runs past the screen's right edge (x " +
                      std::to_string(right) + " of " + std::to_string(fit.screen_width) + ")");
      if (fit.screen_height > 0 && bottom > fit.screen_height)
        out.push_back(where + ": page runs past the screen's bottom edge (y " +
                      std::to_string(bottom) + " of " + std::to_string(fit.screen_height) + ")");
    }
  }
  return out;
}

}  // namespace zfr
