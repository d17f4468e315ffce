// The selection tree's record: the chapter chart read from the "seltree" table, the page shown
// (chapters, routes or scenes), and the place the player left it, kept for the whole run so a
// script can reopen the tree there after a replayed scene.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/image.h"

namespace zefr {

enum TreeNodeKind : int32_t {
  kTreeChapter = 1,
  kTreePageBreak = 2,
  kTreeRoute = 3,
  kTreeScene = 4,
};

struct TreeNode {
  int32_t kind = kTreeChapter;
  int32_t flag = 0;  // the E flag that marks it reached
  int32_t x = 0, y = 0;
  std::string caption;  // lines separated by "\N"
  std::string name;     // the next level's picture set, or the scene to start
  std::string picture;  // a scene's picture on the scene page
  int32_t picture_x = 0, picture_y = 0;
  bool reached = false;
  int32_t scenes = 0, scenes_reached = 0;  // a chapter's totals
};

// What the pointer is over.
enum TreeHover : int32_t {
  kTreeHoverNone = 0,  // 1.. a listed node, 1-based
  kTreeHoverExit = 100,
  kTreeHoverPageLeft = 101,
  kTreeHoverPageRight = 102,
  kTreeHoverPageNumber = 103,  // .. 112
};

struct TreeCaptionLine {
  int32_t x = 0, y = 0, size = 0;  // size 0: the default size
};

// A picture and its drawable.
struct TreePicture {
  Image image;
  int32_t drawable = -1;
};

enum TreePictureUse : int32_t {
  kTreeBackground = 0,
  kTreeHover = 1,
  kTreeMask = 2,
  kTreeExit = 3,
  kTreeExitHover = 4,
  kTreePageLeft = 5,
  kTreePageLeftHover = 6,
  kTreePageRight = 7,
  kTreePageRightHover = 8,
  kTreePageNumbers = 9,  // 9..18, and their hovered forms 19..28
  kTreePictureCount = 29,
};

struct SelectionTree {
  bool open = false;
  std::vector<TreeNode> nodes;
  std::array<std::array<TreeCaptionLine, 5>, 3> captions{};  // per level, per caption line
  std::array<int32_t, 4> exit_rect{};
  std::array<int32_t, 4> page_arrows{};                   // left x, y, right x, y
  std::array<std::array<int32_t, 2>, 10> page_numbers{};  // x, y of buttons 1..10
  int32_t level = 0;                                      // 0 chapters, 1 routes, 2 scenes
  int32_t chapter = 0;                                    // node index of the chosen chapter
  int32_t route = 0;                                      // node index of the chosen route
  int32_t page = 0;                                       // 0-based
  int32_t pages = 0;                                      // 0: the level has no pages
  std::vector<int32_t> listed;                            // node indexes on the page shown
  int32_t hovered = kTreeHoverNone;
  std::array<TreePicture, kTreePictureCount> pictures;
  std::map<uint32_t, Image> glyphs;  // caption glyphs by size << 16 | Shift-JIS code

  // Kept for the whole run: where the script that opened the tree stood, and where the player
  // was when a scene was started.
  std::string caller_script;
  int32_t caller_depth = 0;
  uint32_t caller_position = 0;
  int32_t left_level = 0, left_chapter = 0, left_route = 0, left_page = 0;
  bool replay_running = false;  // the running replay was started from the tree
};

}  // namespace zefr
