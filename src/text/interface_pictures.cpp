#include "text/interface_pictures.h"

#include <cstdio>
#include <string>

#include "archive/picture_load.h"
#include "graphics/compositing.h"
#include "platform/bmp.h"
#include "platform/files.h"

namespace zefr {
namespace {

// Indexed in step with WindowState::backlog_parts: load_interface_pictures loads entry i into slot
// i.
constexpr const char* kBacklogPartNames[kBacklogPartCount] = {
    "sys_bl_bar", "sys_bl_cur", "sys_bl_up1",  "sys_bl_up2",  "sys_bl_down1", "sys_bl_down2",
    "sys_bl_vr1", "sys_bl_vr2", "sys_bl_end1", "sys_bl_end2", "sys_bl_line"};
constexpr const char* kSideMenuNames[kSideMenuPictureCount] = {
    "SIDEM_BASE", "SIDEM_CLICK", "SIDEM_NONE", "SIDEM_ON", "SIDEM_OFF"};
// The three pictures of each quick button. Index 0 is the normal picture, and it decides whether
// the button exists and how big it is.
constexpr char kButtonLetters[3] = {'A', 'B', 'C'};

constexpr int kBarWidth = 500;
constexpr int kBarHeight = 40;
constexpr int kTileSide = 48;
constexpr Pixel kTileGrey{64, 64, 64, 128};

// The panic picture is a BMP beside the game, not an archive entry.
Image load_panic_picture(const Engine& engine) {
  // With no game directory set, the working directory is searched. A failed read or decode gives
  // an empty image, which set_skin_picture treats as not loaded.
  const std::string dir = engine.paths.game_dir.empty() ? "." : engine.paths.game_dir;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!read_file(dir + "/PANIC.BMP", bytes, error)) return {};
  std::optional<Image> image = read_bmp(bytes);
  return image ? std::move(*image) : Image{};
}

void load_buttons(Engine& engine) {
  WindowState& w = engine.window;
  for (int n = 1; n <= kQuickButtonCount; ++n) {
    QuickButton& button = w.buttons[size_t(n - 1)];
    for (int k = 0; k < 3; ++k) {
      char name[16];
      // Builds names such as SYS_QB01A, SYS_QB01B and SYS_QB01C for button 1. Buttons are numbered
      // from 1, while the array is indexed from 0.
      std::snprintf(name, sizeof name, "SYS_QB%02d%c", n, kButtonLetters[k]);
      set_skin_picture(engine, button.pictures[size_t(k)], load_skin_image(engine, name));
    }
    const Image& normal = button.pictures[0].image;
    // A button whose normal picture is missing is marked absent, and its width and height then
    // come from the empty image.
    button.state = normal.empty() ? kButtonAbsent : kButtonNormal;
    button.width = normal.width;
    button.height = normal.height;
    button.zoom = 0;
  }
  w.hovered = 0;
}

template <typename Fn>
void for_each_picture(WindowState& w, Fn fn) {
  // Each picture that carries a drawable has to be listed here, or remake_interface_drawables
  // leaves it with its drawable from before the kit's rebuild.
  for (SkinPicture* p :
       {&w.frame, &w.frame_over, &w.face_frame, &w.name_plate, &w.click_mark, &w.tiles,
        &w.choice_bar, &w.choice_bar_hover, &w.hover_overlay, &w.hover_overlay_2, &w.panic})
    fn(*p);
  for (SkinPicture& p : w.backlog_parts) fn(p);
  for (SkinPicture& p : w.side_menu) fn(p);
  for (QuickButton& b : w.buttons)
    for (SkinPicture& p : b.pictures) fn(p);
}

}  // namespace

Image load_skin_image(const Engine& engine, std::string_view name) {
  LoadedPicture loaded = load_picture_quiet(engine.archives, name);
  return loaded.ok() ? std::move(loaded.image) : Image{};
}

void set_skin_picture(Engine& engine, SkinPicture& picture, Image image) {
  // The old drawable is freed first and the slot set to -1, so an image that does not count as
  // loaded leaves no drawable behind.
  if (picture.drawable >= 0) engine.kit.free_drawable(picture.drawable);
  picture.drawable = -1;
  picture.image = std::move(image);
  if (picture.loaded()) picture.drawable = engine.kit.make_drawable(picture.image);
}

void remake_interface_drawables(Engine& engine) {
  for_each_picture(engine.window, [&engine](SkinPicture& p) {
    if (p.drawable >= 0) engine.kit.free_drawable(p.drawable);
    p.drawable = p.loaded() ? engine.kit.make_drawable(p.image) : -1;
  });
}

Image grey_tiles() {
  return Image(kTileSide, kTileSide, kTileGrey);
}

Image choice_bar_from_tiles(const Image& tiles) {
  Image bar(kBarWidth, kBarHeight);
  const int pw = tiles.width, ph = tiles.height;
  const int tw = pw / 3, tw2 = pw * 2 / 3, th = ph / 3, th2 = ph * 2 / 3;
  // A tile set under 3 pixels wide or high gives zero-sized thirds, which would make the loops
  // below step by 0. A blank bar is returned instead.
  if (tw <= 0 || th <= 0) return bar;
  // For a 48 x 48 tile set the thirds are 16 and 32, so right is 484 and bottom is 24. The centre
  // fills from (16, 16), the edges run along rows 0 and 24 and columns 0 and 484, and the four
  // corners are copied last.
  const int right = kBarWidth - tw, bottom = kBarHeight - th;
  auto tile = [&](int x, int y, int left, int top, int r, int b) {
    copy_picture_rect(bar, x, y, tiles, left, top, r, b);
  };
  for (int y = th; y < bottom; y += th)
    for (int x = tw; x < right; x += tw) tile(x, y, tw, th, tw2, th2);
  for (int x = tw; x < right; x += tw) {
    tile(x, 0, tw, 0, tw2, th);
    tile(x, bottom, tw, th2, tw2, ph);
  }
  for (int y = th; y < bottom; y += th) {
    tile(0, y, 0, th, tw, th2);
    tile(right, y, tw2, th, pw, th2);
  }
  tile(0, 0, 0, 0, tw, th);
  tile(right, 0, tw2, 0, pw, th);
  tile(0, bottom, 0, th2, tw, ph);
  tile(right, bottom, tw2, th2, pw, ph);
  return bar;
}

void load_interface_pictures(Engine& engine) {
  WindowState& w = engine.window;
  auto load = [&engine](SkinPicture& p, std::string_view name) {
    set_skin_picture(engine, p, load_skin_image(engine, name));
  };
  load(w.name_plate, "sys_np");
  load(w.click_mark, "sys_clickw");
  load(w.tiles, "win_parts");
  if (!w.tiles.loaded()) set_skin_picture(engine, w.tiles, grey_tiles());
  load(w.choice_bar, "sys_sel");
  if (!w.choice_bar.loaded())
    set_skin_picture(engine, w.choice_bar, choice_bar_from_tiles(w.tiles.image));
  load(w.choice_bar_hover, "sys_sel2");
  for (int i = 0; i < kBacklogPartCount; ++i)
    load(w.backlog_parts[size_t(i)], kBacklogPartNames[i]);
  for (int i = 0; i < kSideMenuPictureCount; ++i) load(w.side_menu[size_t(i)], kSideMenuNames[i]);
  load(w.hover_overlay, "SYS_QB_ON");
  load(w.hover_overlay_2, "SYS_QB_ON2");
  load_buttons(engine);
  set_skin_picture(engine, w.panic, load_panic_picture(engine));
}

}  // namespace zefr
