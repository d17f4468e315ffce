// The page of the tree's level: its picture set, the nodes it lists, and the captions of the
// reached ones (with each chapter's count of reached scenes, and each scene's picture) drawn
// onto its background.
#include <cstdio>
#include <string>

#include "archive/picture_load.h"
#include "choices/selection_tree/tree_parts.h"
#include "graphics/compositing.h"
#include "graphics/graphics.h"
#include "text/sized_text.h"

namespace zefr::tree {
namespace {

constexpr std::string_view kChapterSet = "CP01";
constexpr std::string_view kCaptionBreak = "\\N";
constexpr int kCaptionLines = 5;
constexpr int kCountX = 304, kCountY = 14, kCountSize = 20;
constexpr Pixel kCaptionColour{255, 255, 255, 255};

// A page's pictures are the table's: one that is missing is reported. The buttons are the
// game's choice: a missing one is passed over quietly.
enum class Missing { kReported, kQuiet };

void load(Engine& e, TreePicture& p, std::string_view name, Missing missing = Missing::kReported) {
  if (p.drawable >= 0) e.kit.free_drawable(p.drawable);
  p = {};
  if (missing == Missing::kQuiet) {
    LoadedPicture loaded = load_picture_quiet(e.archives, name);
    if (loaded.ok()) p.image = std::move(loaded.image);
  } else if (!name.empty()) {
    p.image = load_layer_picture(e, name);
  }
  if (!p.image.empty()) p.drawable = e.kit.make_drawable(p.image);
}

// The first node after `from` of one of the kinds in `ends`, or the end of the list.
size_t next_of(const SelectionTree& t, size_t from, std::initializer_list<TreeNodeKind> ends) {
  for (size_t i = from + 1; i < t.nodes.size(); ++i)
    for (TreeNodeKind kind : ends)
      if (t.nodes[i].kind == kind) return i;
  return t.nodes.size();
}

// Level 1: the chapter's page breaks make its pages (two for the first, one more for each
// further one); a page after the first lists the routes after its break.
void list_routes(SelectionTree& t) {
  const size_t chapter = size_t(t.chapter), end = next_of(t, chapter, {kTreeChapter});
  std::vector<size_t> breaks;
  for (size_t i = chapter + 1; i < end; ++i)
    if (t.nodes[i].kind == kTreePageBreak) breaks.push_back(i);
  t.pages = breaks.empty() ? 0 : int(breaks.size()) + 1;
  if (t.page >= t.pages) t.page = 0;
  const size_t from = t.page == 0 ? chapter : breaks[size_t(t.page - 1)];
  const size_t to = next_of(t, from, {kTreeChapter, kTreePageBreak});
  for (size_t i = from + 1; i < to; ++i)
    if (t.nodes[i].kind == kTreeRoute) t.listed.push_back(int32_t(i));
}

void list_scenes(SelectionTree& t) {
  const size_t route = size_t(t.route);
  const size_t to = next_of(t, route, {kTreeChapter, kTreePageBreak, kTreeRoute});
  for (size_t i = route + 1; i < to; ++i)
    if (t.nodes[i].kind == kTreeScene) t.listed.push_back(int32_t(i));
}

// Caption lines are separated by "\N".
std::vector<std::string_view> caption_lines(std::string_view caption) {
  std::vector<std::string_view> lines;
  for (;;) {
    const size_t at = caption.find(kCaptionBreak);
    lines.push_back(caption.substr(0, at));
    if (at == std::string_view::npos || int(lines.size()) == kCaptionLines) return lines;
    caption.remove_prefix(at + kCaptionBreak.size());
  }
}

void draw_caption(Engine& e, Image& canvas, std::string_view text, int x, int y, int size) {
  const int s = size > 0 ? size : e.message.font.size;
  draw_sized_text(e.message.font, e.selection_tree.glyphs, canvas, text, x, y, kCaptionColour,
                  canvas.width - x, s, s);
}

void draw_node(Engine& e, Image& background, const TreeNode& node) {
  const SelectionTree& t = e.selection_tree;
  const auto& layout = t.captions[size_t(t.level)];
  const std::vector<std::string_view> lines = caption_lines(node.caption);
  for (size_t k = 0; k < lines.size(); ++k)
    draw_caption(e, background, lines[k], node.x + layout[k].x, node.y + layout[k].y,
                 layout[k].size);
  if (t.level == kChapterLevel) {
    char count[32];
    std::snprintf(count, sizeof count, "[%02d/%02d]", node.scenes_reached, node.scenes);
    draw_caption(e, background, count, node.x + kCountX, node.y + kCountY, kCountSize);
  }
}

}  // namespace

void show_page(Engine& e) {
  SelectionTree& t = e.selection_tree;
  t.listed.clear();
  std::string_view set = kChapterSet;
  switch (t.level) {
    case kChapterLevel:
      t.pages = 0;
      for (size_t i = 0; i < t.nodes.size(); ++i)
        if (t.nodes[i].kind == kTreeChapter) t.listed.push_back(int32_t(i));
      break;
    case kRouteLevel:
      set = t.nodes[size_t(t.chapter)].name;
      list_routes(t);
      break;
    default:
      set = t.nodes[size_t(t.route)].name;
      list_scenes(t);
      break;
  }
  const std::string base(set);
  load(e, t.pictures[kTreeHover], base + "_ONM");
  load(e, t.pictures[kTreeMask], base + "_MASK");
  TreePicture& background = t.pictures[kTreeBackground];
  load(e, background, base);
  if (background.image.empty()) return;
  for (int32_t i : t.listed) {
    const TreeNode& node = t.nodes[size_t(i)];
    if (!node.reached) continue;
    if (t.level == kSceneLevel && !node.picture.empty()) {
      const Image picture = load_layer_picture(e, node.picture);
      blend_picture_clipped(background.image, node.picture_x, node.picture_y, picture);
    }
    draw_node(e, background.image, node);
  }
  remake(e, background);
}

void load_buttons(Engine& e) {
  auto& p = e.selection_tree.pictures;
  const auto button = [&](int use, const std::string& name) {
    load(e, p[size_t(use)], name, Missing::kQuiet);
  };
  button(kTreeExit, "ST_EXIT");
  button(kTreeExitHover, "ST_EXIT_ONM");
  button(kTreePageLeft, "PG_L");
  button(kTreePageLeftHover, "PG_L_ONM");
  button(kTreePageRight, "PG_R");
  button(kTreePageRightHover, "PG_R_ONM");
  for (int k = 0; k < kPageButtons; ++k) {
    const std::string name = "PG_P" + std::to_string(k + 1);
    button(kTreePageNumbers + k, name);
    button(kTreePageNumbers + kPageButtons + k, name + "_ONM");
  }
}

void free_pictures(Engine& e) {
  for (TreePicture& p : e.selection_tree.pictures) {
    if (p.drawable >= 0) e.kit.free_drawable(p.drawable);
    p = {};
  }
  e.selection_tree.glyphs.clear();
}

void remake(Engine& e, TreePicture& p) {
  if (p.drawable >= 0) e.kit.free_drawable(p.drawable);
  p.drawable = p.image.empty() ? -1 : e.kit.make_drawable(p.image);
}

}  // namespace zefr::tree
