// The message display's record: the font and its glyph atlas, the page being typed (its items
// and numbered actions), the name plate, and the backlog history lists that the save files
// keep.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "state/glyph_cells.h"

namespace zefr {

// Where the message font comes from, for glyphs rendered at other sizes than the atlas cell.
struct MessageFont {
  std::string file;           // the font file rendered from; empty when no font could be found
  std::string override_font;  // the player's own font file or family, when set
  int index = 0;              // face inside a collection
  int size = 0;               // base size in pixels: the game's size + FONT_ADJ
  bool bold = false;
  int y_adjust = 0;
  std::vector<std::string> installed;  // Japanese fonts, Shift-JIS names
};

inline constexpr int kPageItemLimit = 2000;
inline constexpr int kTextActionLimit = 19;
inline constexpr int kKanaFirst = 0x829F;  // ぁ
inline constexpr int kKanaLast = 0x82F1;   // ん
inline constexpr int kKanaCount = kKanaLast - kKanaFirst + 1;

// Item kinds: a glyph with its own drawable, a control item, or 2 + n for a hiragana drawn
// from shared kana drawable n.
enum PageItemKind : int { kItemGlyph = 0, kItemControl = 1, kItemKana = 2 };

// Control codes of control items: 1..19 run the numbered action, the rest are fixed.
enum ControlCode : int {
  kControlWaitSound = 100,   // U: the voice timer, else voice and sound effect
  kControlWaitVoice = 101,   // U CV
  kControlWaitEffect = 102,  // U SE
  kControlStopEffect = 103,  // SEOFF
  kControlPageBreak = 104,   // P
  kControlClickWait = 105,   // =
  kControlDelay = 106,       // W n
  kControlWaitObject = 107,  // after MANP
  kControlWaitText = 108,    // |
};

struct PageItem {
  int kind = kItemGlyph;
  int value = 0;  // glyphs: reveal countdown; control items: delay in ms
  int speed = 0;  // the glyph's own reveal speed
  uint32_t colour = 0xFFFFFF;
  int x = 0, y = 0;  // relative to the text area
  int line = 0;      // line + 1 for squeezed drawing; 0 for big glyphs
  int effect = 0;    // reveal effect 0..6; 0 takes S23
  int drawable = -1;
  int width = 0, height = 0;  // the glyph picture's size
  int action = 0;             // control code
  uint16_t code = 0;          // glyphs: the character
};

// Action kinds of the numbered actions, by the tag that made them.
enum TextActionKind : int {
  kActionSprite = 1,
  kActionVoice = 2,
  kActionEffect = 3,
  kActionFace = 4,
  kActionBackground = 5,
  kActionFlash = 6,
  kActionShake = 7,
  kActionName = 8,
  kActionManpu = 9,
};

struct TextAction {
  int kind = 0;
  std::string name;
  int first = 0;
  int second = 0;
};

struct NamePlate {
  int state = 0;     // 0 none, 1 shown, 2 shown until the next message
  std::string name;  // saved with the game
  int drawable = -1;
  int width = 0, height = 0;
  int32_t colour = -1;  // the name's colour (-1 white), for drawing it again in another font
};

// One entry per finished page in each list, oldest first (at most 300).
struct BacklogHistory {
  std::vector<std::string> text;
  std::vector<std::string> background;
  std::vector<std::string> sprites;
  std::vector<std::string> speakers;
};

struct MessageState {
  MessageFont font;
  GlyphAtlas atlas;
  std::array<int, kKanaCount> kana_drawables = [] {
    std::array<int, kKanaCount> none{};
    none.fill(-1);
    return none;
  }();
  int glyph_canvas = -1;  // work picture for glyphs rendered on demand

  // The page.
  std::vector<PageItem> items;
  std::vector<TextAction> actions;
  int first_item = 0;
  int line = 0, column = 0;  // the column counts half-width units
  int size_mode = 0;         // tag F
  bool squeezed = false;
  int accumulator = 0;  // reveal delay given to the next glyph
  int speed = 0;        // current reveal speed
  int speed_override = 0;
  int effect_override = 0;
  int in_text_click = 0;   // 1 waiting at "=", 2 clicked
  int voice_timer = 0;     // ms a tag voice holds a U wait
  int gathered_bytes = 0;  // bytes since the last click wait (cumulative waits)

  std::vector<std::string> lines;  // the page's message lines, saved with the game
  std::string last_speaker;
  std::string page_voices;  // comma-separated voices of the page
  int last_sprite_transition = 0;

  NamePlate name_plate;
  BacklogHistory backlog;
};

}  // namespace zefr
