// Whether every page of a game fits its message window: the pages laid out by the message
// display's own layout code with the metrics the game's parameter file gives the standard
// window, and with a catalogue's translations in place of the texts they replace.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/game_params.h"
#include "text/page_layout.h"
#include "zfr/text_catalog.h"

namespace zfr {

struct PageFit {
  zefr::LayoutMetrics metrics;
  int column_pitch = 0;        // pixels per full-width character (S192)
  int line_pitch = 0;          // pixels per line (S193)
  int text_x = 0, text_y = 0;  // the text area's top left on the screen
  int screen_width = 0, screen_height = 0;
};

PageFit page_fit(const zefr::GameParams& params);
std::optional<PageFit> page_fit_from_config(const std::string& config_path, std::string& error);

// "WHERE: page needs N lines, window holds M" for each page with more lines than the window,
// and "WHERE: page runs past the screen's right edge (x X of W)" or "...bottom edge (y Y of
// H)" for one that leaves the screen. WHERE is the catalogue entry of the page's last line
// when it is translated, else the script's source line.
std::vector<std::string> check_pages(const ScriptSet& set, const CatalogReport& catalog,
                                     const std::string& po_name, const PageFit& fit);

}  // namespace zfr
