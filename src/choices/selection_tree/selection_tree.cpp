// The selection tree as a screen: opening and closing it, the pointer over its nodes and
// buttons, the clicks that move between levels and pages or start a scene, and its drawing.
#include "choices/selection_tree/selection_tree.h"

#include "choices/selection_tree/tree_parts.h"
#include "graphics/graphics.h"
#include "platform/input.h"
#include "sound/sound.h"
#include "state/system_values.h"
#include "text/message_display.h"

namespace zefr {

using namespace tree;

namespace {

// The music played when the tree opens.
constexpr int kTreeMusic = 35;
// The transition used both when opening and when closing.
constexpr int kOpenTransition = 2;

struct Size {
  int w = 0, h = 0;
};

Size size_of(const TreePicture& p) {
  return {p.image.width, p.image.height};
}

bool inside(int x, int y, int left, int top, Size s) {
  // The box is half-open: a 10-wide box at left 0 covers x 0 to 9.
  return x >= left && y >= top && x < left + s.w && y < top + s.h;
}

// The page buttons belong to the routes of a chapter with page breaks.
bool paged(const SelectionTree& t) {
  return t.level == kRouteLevel && t.pages > 0;
}

// Returns 0 off screen, else the 1-based place in `listed` of a reached node under the pointer
// (node boxes take the mask picture's size), then the exit button, then page buttons only on a
// paged level. Nodes are tried first, so one over the exit button wins.
int hit(const Engine& e, int x, int y) {
  const SelectionTree& t = e.selection_tree;
  if (x < 0 || y < 0 || x >= e.params.screen_width || y >= e.params.screen_height) return 0;
  const Size box = size_of(t.pictures[kTreeMask]);
  for (size_t k = 0; k < t.listed.size(); ++k) {
    const TreeNode& node = t.nodes[size_t(t.listed[k])];
    if (node.reached && inside(x, y, node.x, node.y, box)) return int(k) + 1;
  }
  const auto& r = t.exit_rect;
  if (x >= r[0] && y >= r[1] && x < r[2] && y < r[3]) return kTreeHoverExit;
  if (!paged(t)) return kTreeHoverNone;
  const Size arrow = size_of(t.pictures[kTreePageLeft]);
  const auto& a = t.page_arrows;
  if (inside(x, y, a[0], a[1], arrow)) return kTreeHoverPageLeft;
  if (inside(x, y, a[2], a[3], arrow)) return kTreeHoverPageRight;
  const Size number = size_of(t.pictures[kTreePageNumbers]);
  // No more than kPageButtons number buttons exist, however many pages there are.
  for (int k = 0; k < std::min(t.pages, kPageButtons); ++k)
    if (inside(x, y, t.page_numbers[size_t(k)][0], t.page_numbers[size_t(k)][1], number))
      return kTreeHoverPageNumber + k;
  return kTreeHoverNone;
}

// A new page under a pointer that has not moved.
void show_and_hover(Engine& e) {
  // show_page rebuilds `listed`, so the hovered number must be found again.
  show_page(e);
  selection_tree_hover(e);
}

void go_to(Engine& e, int level) {
  e.selection_tree.level = level;
  show_and_hover(e);
}

// A reached scene: the place is remembered and the caller starts "script.label".
TreeClick start_scene(Engine& e, const TreeNode& node) {
  SelectionTree& t = e.selection_tree;
  // Kept so that a kContinue opening returns here.
  t.left_level = t.level;
  t.left_chapter = t.chapter;
  t.left_route = t.route;
  t.left_page = t.page;
  TreeClick click{.start_scene = true};
  // A name without a dot is all script, with an empty label.
  const size_t dot = node.name.find('.');
  click.script = node.name.substr(0, dot);
  if (dot != std::string::npos) click.label = node.name.substr(dot + 1);
  return click;
}

}  // namespace

bool open_selection_tree(Engine& e, TreeOpening opening) {
  SelectionTree& t = e.selection_tree;
  // A kFull opening only reads the table; the screen is not touched.
  if (!read_tree_table(e, opening == TreeOpening::kFull)) return false;
  if (opening == TreeOpening::kFull) return true;
  free_pictures(e);
  t.level = kChapterLevel;
  t.chapter = t.route = t.page = 0;
  if (opening == TreeOpening::kContinue) {
    t.level = t.left_level;
    t.chapter = t.left_chapter;
    t.route = t.left_route;
    t.page = t.left_page;
    // The table may have changed since: a place it no longer has opens the chapter page.
    const auto is = [&t](int32_t i, TreeNodeKind kind) {
      return i >= 0 && size_t(i) < t.nodes.size() && t.nodes[size_t(i)].kind == kind;
    };
    // Only the chapter and route are checked here; a page past the end is put back to 0 by the
    // route listing.
    if ((t.level >= kRouteLevel && !is(t.chapter, kTreeChapter)) ||
        (t.level == kSceneLevel && !is(t.route, kTreeRoute)))
      t.level = kChapterLevel;
  }
  load_buttons(e);
  show_page(e);
  t.open = true;
  // Cleared first so the hover reflects only the new page.
  t.hovered = kTreeHoverNone;
  selection_tree_hover(e);
  clear_page(e);
  e.modes.scene = kSceneSelectionTree;
  play_music(e, e.sound, kTreeMusic);
  start_transition(e, kOpenTransition);
  return true;
}

void close_selection_tree(Engine& e) {
  SelectionTree& t = e.selection_tree;
  rebuild_graphics(e, false);
  // The same rule as after a menu or map choice: skipping stops unless the setting keeps it.
  if (e.vars.g[kGsSkipSurvivesChoice] == 0) {
    e.modes.skip_mode = 0;
    e.vars.s[kSvSkipActive] = 0;
  }
  stop_loop(e, e.sound, 0);
  e.kit.show_cursor(true);
  free_pictures(e);
  t.listed.clear();
  t.open = false;
  t.hovered = kTreeHoverNone;
  e.modes.scene = kSceneScript;
  start_transition(e, kOpenTransition);
}

void selection_tree_hover(Engine& e) {
  e.selection_tree.hovered = hit(e, e.input.mouse_x, e.input.mouse_y);
}

TreeClick selection_tree_click(Engine& e, int buttons) {
  SelectionTree& t = e.selection_tree;
  selection_tree_hover(e);
  const int h = t.hovered;
  // The exit button or a right press goes up one level, and closes the tree from the chapter
  // level; a right press works wherever the pointer is.
  if (h == kTreeHoverExit || (buttons & kMouseRight) != 0) {
    if (t.level == kChapterLevel)
      close_selection_tree(e);
    else
      go_to(e, t.level - 1);
    return {};
  }
  if ((buttons & kMouseLeft) == 0 || h == kTreeHoverNone) return {};
  if (h == kTreeHoverPageLeft || h == kTreeHoverPageRight) {
    // Stepping by pages-1 goes back one: with 3 pages, from page 0 the step is (0+2)%3 = 2. The
    // max keeps the modulo from being 0.
    const int step = h == kTreeHoverPageLeft ? t.pages - 1 : 1;
    t.page = (t.page + step) % std::max(t.pages, 1);
    show_and_hover(e);
  } else if (h >= kTreeHoverPageNumber && h < kTreeHoverPageNumber + kPageButtons) {
    t.page = h - kTreeHoverPageNumber;
    show_and_hover(e);
  } else if (h >= 1 && size_t(h) <= t.listed.size()) {
    const int32_t index = t.listed[size_t(h - 1)];
    switch (t.level) {
      case kChapterLevel:
        t.chapter = index;
        // A newly chosen chapter starts at its first page.
        t.page = 0;
        go_to(e, kRouteLevel);
        break;
      case kRouteLevel:
        t.route = index;
        go_to(e, kSceneLevel);
        break;
      default:
        // At the scene level the click only asks for the scene; the tree stays open for the
        // caller.
        return start_scene(e, t.nodes[size_t(index)]);
    }
  }
  return {};
}

void draw_selection_tree(Engine& e) {
  const SelectionTree& t = e.selection_tree;
  Kit& kit = e.kit;
  const int ox = e.input.display_origin_x, oy = e.input.display_origin_y;
  const auto& p = t.pictures;
  auto draw = [&](int use, int x, int y) {
    if (p[size_t(use)].drawable >= 0) kit.draw(p[size_t(use)].drawable, ox + x, oy + y, true);
  };
  kit.set_blend(BlendMode::None, 255);
  draw(kTreeBackground, 0, 0);
  for (size_t k = 0; k < t.listed.size(); ++k) {
    const TreeNode& node = t.nodes[size_t(t.listed[k])];
    // Unreached nodes are covered by the mask; a reached node gets the hover picture only while
    // hovered, else the background's caption shows.
    if (!node.reached)
      draw(kTreeMask, node.x, node.y);
    else if (t.hovered == int(k) + 1)
      draw(kTreeHover, node.x, node.y);
  }
  draw(t.hovered == kTreeHoverExit ? kTreeExitHover : kTreeExit, t.exit_rect[0], t.exit_rect[1]);
  if (!paged(t)) return;
  const auto& a = t.page_arrows;
  draw(t.hovered == kTreeHoverPageLeft ? kTreePageLeftHover : kTreePageLeft, a[0], a[1]);
  draw(t.hovered == kTreeHoverPageRight ? kTreePageRightHover : kTreePageRight, a[2], a[3]);
  for (int k = 0; k < std::min(t.pages, kPageButtons); ++k) {
    // The current page's button, or a hovered one, uses the _ONM set that load_buttons puts
    // kPageButtons further on.
    const bool lit = t.page == k || t.hovered == kTreeHoverPageNumber + k;
    draw(kTreePageNumbers + k + (lit ? kPageButtons : 0), t.page_numbers[size_t(k)][0],
         t.page_numbers[size_t(k)][1]);
  }
}

void remake_selection_tree_drawables(Engine& e) {
  if (!e.selection_tree.open) return;
  for (TreePicture& p : e.selection_tree.pictures) {
    // Set to -1 first so remake frees no handle the kit has already lost.
    p.drawable = -1;
    remake(e, p);
  }
}

}  // namespace zefr
