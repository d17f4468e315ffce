// One item of the window menu, as the kit keeps it. Captions are stored as UTF-8; the kit
// converts the GBK bytes the game stores when an item is added.
#pragma once

#include <string>

namespace zefr {

struct MenuItem {
  std::string parent;  // caption of the menu it belongs to; empty for a top-level menu
  std::string caption;
  bool enabled = true;
  bool checked = false;
};

}  // namespace zefr
