// The battle's pictures: the screen's own, the bullets, the buttons in their four states, the
// name plates, the portraits composed through their masks, the effect frames of the blockers
// and of the first three specials.
#include <cstdio>
#include <map>

#include "archive/picture_load.h"
#include "battle/battle_resources.h"
#include "graphics/composites.h"
#include "graphics/compositing.h"
#include "graphics/picture_store.h"
#include "text/message_glyphs.h"

namespace zefr::battle {
namespace {

// Size of the screen-sized picture the portraits are laid into.
constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kPlateW = 234, kPlateH = 60, kPlateTextSize = 25, kPlateTextY = 8;
// Subtracted from the player's vertical offset before the portrait is laid in.
constexpr int kPlayerPortraitLift = 400;
// Indexed by button state 0 to 3 to form each button's picture name.
constexpr const char* kStateLetters = "ABCD";

std::string numbered(const char* pattern, int n) {
  // snprintf cuts any name longer than 31 characters.
  char name[32];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

// A missing or broken picture is reported only when required, with the name in capitals and the
// loader's error, or the not-found text when no file was found. Either way, whatever image the
// load holds is returned.
SharedImage picture(Engine& e, const std::string& name, bool required) {
  LoadedPicture loaded = load_picture_quiet(e.archives, name);
  if (!loaded.ok() && required)
    e.diagnostics.report(
        DiagnosticKind::kRuntime, "", 0,
        "GRA:" + gfx::upper(name) + " " + (loaded.found ? loaded.error : "がない"));
  return SharedImage(std::move(loaded.image));
}

// Reads each name once: buttons falling back to the same set and sequences naming the same
// frames share one copy of the pixels.
class PictureReader {
 public:
  explicit PictureReader(Engine& e) : e_(e) {}
  SharedImage operator()(const std::string& name, bool required) {
    // The first read of a name loads it, and failed loads stay stored too. As a result, required
    // only takes effect on the first read of each name.
    auto [at, fresh] = read_.try_emplace(name);
    if (fresh) at->second = picture(e_, name, required);
    return at->second;
  }

 private:
  Engine& e_;
  std::map<std::string, SharedImage> read_;
};

// A button's picture: its own number's set, else the first attack button's set.
SharedImage button_picture(PictureReader& read, int button, char letter) {
  const std::string suffix(1, letter);
  // Button 0 is the guard set and button 4 the special set. Others try their own number, so button
  // 2 in state C reads BTN2C and falls back to BTN1C, which is required.
  if (button == 0) return read("BTN_GD" + suffix, true);
  if (button == 4) return read("BTN_SP" + suffix, true);
  SharedImage own = read(numbered("BTN%d", button) + suffix, false);
  return own->empty() ? read("BTN1" + suffix, true) : own;
}

struct Sequence {
  int first, count;
  const char* pattern;
};

// The blocker look of PLAY_ATK_TYPE: its frames go to entries 0 to 14.
Sequence blocker_look(int type) {
  if (type == 1) return {1, 15, "ef_201_%02d"};
  if (type == 5) return {1, 15, "ef_403_%02d"};
  return {1, 10, "ef_301_%02d"};
}

// An unlisted kind has no frames, so its special sequence stays empty.
Sequence special_sequence(int kind) {
  switch (kind) {
    case 2:
      return {1, 15, "ef_206_%02d"};
    case 3:
      return {1, 16, "ef_207_%02d"};
    case 12:
      return {1, 15, "ef306_%02d"};
    case 15:
      return {1, 18, "ef308_%02d"};
    case 19:
      return {1, 18, "ef311_%02d"};
    case 22:
      return {1, 15, "ef_401_%02d"};
    case 24:
      return {1, 15, "ef_404_%02d"};
    default:
      return {1, 0, ""};
  }
}

void load_effect_frames(Engine& e, PictureReader& read, int entry, Sequence seq) {
  // Frames beyond kBattleEffectFrames are dropped.
  for (int k = 0; k < seq.count && entry + k < kBattleEffectFrames; ++k)
    e.battle.effect_frames[size_t(entry + k)].image =
        read(numbered(seq.pattern, seq.first + k), false);
}

// The text centred across the plate, at the plate text size.
Image name_plate(Engine& e, const std::string& text) {
  Image plate(kPlateW, kPlateH);
  std::vector<std::pair<uint16_t, int>> glyphs;
  int width = 0;
  // The first pass only measures. Codes above 0xFF advance 25 pixels and single-byte codes 12, so
  // "AB" is 24 wide and starts at (234 - 24) / 2 = 105. A character of length 0 ends the text.
  for (size_t pos = 0; pos < text.size();) {
    const SjisCharacter c = sjis_character_at(text, pos);
    if (c.length == 0) break;
    pos += c.length;
    const int advance = c.code > 0xFF ? kPlateTextSize : kPlateTextSize / 2;
    glyphs.emplace_back(c.code, width);
    width += advance;
  }
  const int left = (kPlateW - width) / 2;
  for (const auto& [code, x] : glyphs) {
    // Spaces and control codes keep their advance but draw nothing.
    if (code <= ' ') continue;
    const Image glyph = sized_glyph_picture(e.message.font, code, kPlateTextSize);
    if (!glyph.empty()) blend_picture_keep_coverage(plate, left + x - 6, kPlateTextY - 10, glyph);
  }
  return plate;
}

// A portrait name's picture and its place: a composite of the sprite sets, or a picture.
bool portrait(Engine& e, const std::string& name, SharedImage& out, int& x, int& y) {
  // An empty name yields nothing. A plain picture sits at 0,0, while a composite is flattened and
  // placed at its first piece's position.
  if (name.empty()) return false;
  if (!gfx::is_composite(name)) {
    out = picture(e, name, true);
    x = y = 0;
    return !out->empty();
  }
  const auto pictures = gfx::find_composite(e, e.layers.sprite_sets, gfx::upper(name));
  if (!pictures) return false;
  auto flat = gfx::flatten_composite(e, *pictures);
  if (!flat) return false;
  out = SharedImage(std::move(*flat));
  x = (*pictures)[0].x;
  y = (*pictures)[0].y;
  return true;
}

// The portrait at its place on a screen-sized picture, laid in through the mask; the rest of
// that screen counts as empty, so the mask clears it.
void lay_portrait(Engine& e, Image& target, const std::string& name, int dx, int dy,
                  BattlePicture mask) {
  SharedImage body;
  int x = 0, y = 0;
  if (!portrait(e, name, body, x, y)) return;
  blend_picture_masked(target, x + dx, y + dy, *body, *e.battle.pictures[size_t(mask)].image);
}

void remake(Engine& e, BattlePictureSlot& p) {
  // The old drawable is freed first; an empty image gets -1, meaning no drawable.
  if (p.drawable >= 0) e.kit.free_drawable(p.drawable);
  p.drawable = p.image->empty() ? -1 : e.kit.make_drawable(p.image);
}

template <typename F>
void for_each_picture(BattleState& b, F f) {
  // Visits fixed pictures, then effect frames, then every special's frames.
  for (BattlePictureSlot& p : b.pictures) f(p);
  for (BattlePictureSlot& p : b.effect_frames) f(p);
  for (auto& sequence : b.special_frames)
    for (BattlePictureSlot& p : sequence) f(p);
}

}  // namespace

void load_pictures(Engine& e) {
  BattleState& b = e.battle;
  const BattleSetup& s = b.setup;
  PictureReader read(e);
  const auto load = [&](BattlePicture slot, const std::string& name) {
    b.pictures[size_t(slot)].image = read(name, true);
  };
  load(kBtlBackground, s.background);
  load(kBtlFrame, "btl_frame");
  load(kBtlMaskLeft, "bt_mask_l");
  load(kBtlMaskRight, "bt_mask_r");
  load(kBtlHpLeft, "bt_hp_l");
  load(kBtlHpRight, "bt_hp_r");
  load(kBtlChargeGauge, "bt_chargegauge");
  load(kBtlChargingFrame, "btl_frame_chg");
  load(kBtlDamageLeft, "btl_frame_dmg_l");
  load(kBtlDamageRight, "btl_frame_dmg_r");
  // BULLET0 alone may be missing without a report.
  b.pictures[kBtlBullet0].image = read("BULLET0", false);
  for (int k = 1; k <= 3; ++k) load(BattlePicture(kBtlBullet0 + k), numbered("BULLET%d", k));
  // Each button owns four consecutive slots by state: button 2 in state index 1 is slot
  // kBtlButtons + 9.
  for (int button = 0; button < kBattleButtons; ++button)
    for (int letter = 0; letter < 4; ++letter)
      b.pictures[size_t(kBtlButtons + button * 4 + letter)].image =
          button_picture(read, button, kStateLetters[letter]);
  b.pictures[kBtlPlateLeft].image = SharedImage(name_plate(e, s.player_name));
  b.pictures[kBtlPlateRight].image = SharedImage(name_plate(e, s.enemy_name));
  // Entries 0 to 14 hold the blocker look, then 15 to 22, 23 to 35, 36 to 41, 42 to 47, 48 to 55,
  // 56 to 63 and 64 to 67. Both ef_260 runs share one copy through the reader.
  load_effect_frames(e, read, 0, blocker_look(s.blocker_look));
  load_effect_frames(e, read, 15, {1, 8, "ef_211_%02d"});
  load_effect_frames(e, read, 23, {1, 13, "ef_212_%02d"});
  load_effect_frames(e, read, 36, {1, 6, "ef_250_%02d"});
  load_effect_frames(e, read, 42, {1, 6, "ef_251_%02d"});
  load_effect_frames(e, read, 48, {1, 8, "ef_260_%02d"});
  load_effect_frames(e, read, 56, {1, 8, "ef_260_%02d"});
  load_effect_frames(e, read, 64, {1, 4, "defence%d"});
  // Only as many special lines as both lists hold get frames; assign drops any earlier frames of
  // that sequence.
  for (size_t k = 0; k < b.special_frames.size() && k < s.specials.size(); ++k) {
    const Sequence seq = special_sequence(s.specials[k].kind);
    b.special_frames[k].assign(size_t(seq.count), {});
    for (int n = 0; n < seq.count; ++n)
      b.special_frames[k][size_t(n)].image = read(numbered(seq.pattern, seq.first + n), false);
  }
}

void compose_portraits(Engine& e) {
  BattleState& b = e.battle;
  const BattleSetup& s = b.setup;
  // Rebuilt from an empty screen on each call. The enemy is laid first, then the player.
  Image portraits(kScreenW, kScreenH);
  lay_portrait(e, portraits, b.enemy_portrait, s.enemy_offset_x, s.enemy_offset_y, kBtlMaskRight);
  lay_portrait(e, portraits, b.player_portrait, s.player_offset_x,
               s.player_offset_y - kPlayerPortraitLift, kBtlMaskLeft);
  BattlePictureSlot& slot = b.pictures[kBtlPortraits];
  slot.image = SharedImage(std::move(portraits));
  // A slot that had no drawable yet is left for make_drawables.
  if (slot.drawable >= 0) remake(e, slot);
}

void make_drawables(Engine& e) {
  for_each_picture(e.battle, [&e](BattlePictureSlot& p) { remake(e, p); });
}

void free_pictures(Engine& e) {
  for_each_picture(e.battle, [&e](BattlePictureSlot& p) {
    if (p.drawable >= 0) e.kit.free_drawable(p.drawable);
    // Every slot returns to its defaults, and the special sequences are emptied afterwards.
    p = {};
  });
  for (auto& sequence : e.battle.special_frames) sequence.clear();
}

}  // namespace zefr::battle
