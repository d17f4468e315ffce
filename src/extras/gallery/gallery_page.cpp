// Opening and leaving a gallery page, the start-up picture list, FULLOPEN, and the pictures of
// the sub-page shown: thumbnails, plates, counts and the completion drawn into them once.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "archive/archives.h"
#include "extras/char_viewer/char_viewer.h"
#include "extras/gallery/gallery.h"
#include "extras/gallery/gallery_parts.h"
#include "extras/gallery/gallery_table.h"
#include "graphics/compositing.h"
#include "graphics/graphics.h"
#include "sound/sound.h"
#include "state/definition_table.h"
#include "state/system_values.h"
#include "text/message_display.h"
#include "text/sized_text.h"

namespace zefr {

using namespace gallery;

namespace {

constexpr std::string_view kTable = "_VIEW";
constexpr int kLeaveTransition = 1;
constexpr int kCaptionWidth = 700, kCaptionHeight = 40;
constexpr uint32_t kAllSeenColour = 0xFFFFFF, kPartlySeenColour = 0xC0C0C0;

// Text in the message font at `size` pixels, or in the message window's own glyphs when the
// page gives no size.
void draw_page_text(Engine& e, SizedGlyphs& glyphs, std::string_view text, int x, int y,
                    uint32_t colour, int size, Image& picture) {
  // A non-positive size falls back to the message window's glyph atlas. Otherwise the sized font
  // is clipped to the width right of x. The colour's bytes, low to high, fill the Pixel members in
  // order with full alpha.
  if (size <= 0) return draw_text_onto_picture(e.message.atlas, text, x, y, colour, picture);
  const Pixel ink{uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16), 255};
  draw_sized_text(e.message.font, glyphs, picture, text, x, y, ink, picture.width - x, size, size);
}

void report(Engine& e, const std::string& message) {
  e.diagnostics.report(DiagnosticKind::kDefine, kTable, 0, message);
}

// The table in a slot set of its own, so the script's slots stay as they are.
std::unique_ptr<ScriptSlots> read_table(Engine& e) {
  // Each call loads a fresh slot set, and the caller owns it through the unique_ptr. A nonzero
  // return from the loader gives nullptr, which callers treat as no table.
  auto table = std::make_unique<ScriptSlots>();
  if (load_definition_table(*table, e.archives, e.run.script_key, kTable) != 0) return nullptr;
  return table;
}

// Music pages mark every placed position as existing, so each placed track is a shown entry. On
// picture pages an entry with 3 variations and 2 seen bits becomes partly seen, 2/3. One with no
// variations has seen 0 and is locked. Page totals add up over all sub-pages. Replay entries
// follow their E flag, and other page types are always shown.
void count_entries(const Engine& e, GalleryPage& page) {
  page.seen = page.total = 0;
  for (GallerySubPage& sub : page.sub_pages) {
    if (page.type == kGalleryMusicPage)
      for (int n = 1; n <= kGalleryEntries; ++n)
        sub.entries[size_t(n)].exists = sub.entries[size_t(n)].exists || page.placed[size_t(n)];
    for (GalleryEntry& entry : sub.entries) {
      if (!entry.exists) continue;
      switch (page.type) {
        case kGalleryPicturePage:
          entry.total = int(entry.variations.size());
          entry.seen = int(std::count_if(
              entry.variations.begin(), entry.variations.end(), [&e](const GalleryVariation& v) {
                return v.index >= 0 && test_bit(e.save.seen, size_t(v.index));
              }));
          entry.state = entry.seen == 0             ? kEntryLocked
                        : entry.seen == entry.total ? kEntryAll
                                                    : kEntryPartly;
          page.seen += entry.seen;
          page.total += entry.total;
          break;
        case kGalleryReplayPage:
          entry.state = test_bit(e.vars.e, size_t(entry.flag)) ? kEntryAll : kEntryLocked;
          break;
        default:
          entry.state = kEntryPartly;
          break;
      }
    }
  }
}

// Variations are matched by name to the start-up picture list. Unknown names get -1 and are never
// counted as seen, so this must run before count_entries.
void number_variations(const Engine& e, GalleryPage& page) {
  for (GallerySubPage& sub : page.sub_pages)
    for (GalleryEntry& entry : sub.entries)
      for (GalleryVariation& v : entry.variations) {
        const auto found = e.gallery.picture_index.find(v.name);
        v.index = found == e.gallery.picture_index.end() ? -1 : found->second;
      }
}

int completion(const GalleryPage& page) {
  // 2 of 3 seen gives 66; a page with nothing to count gives 0.
  return page.total > 0 ? page.seen * 100 / page.total : 0;
}

// "%d/%d" of an entry's variations in the base and the lit picture.
// With a count font, "%d:%d" from its picture into the base: eleven cells stacked (the digits,
// then ":"), each as wide as the picture, one advancing the next by that width.
void draw_counts_from_picture(const GalleryPage& page, const GalleryEntry& entry, GalleryPoint at,
                              const Image& font, Image& base) {
  // The count font is split into eleven cells by height, so a picture shorter than 11 rows draws
  // nothing. count_type 1 starts the text at at.x; any other type ends it at at.x +
  // count_offset.x. For example, "2:10" with a font 8 wide starts 32 pixels left of that edge.
  const int cell = font.height / 11;
  if (cell <= 0 || base.empty()) return;
  char text[24];
  std::snprintf(text, sizeof text, "%d:%d", entry.seen, entry.total);
  const int length = int(std::char_traits<char>::length(text));
  int x = page.count_type == 1 ? at.x : at.x + page.count_offset.x - length * font.width;
  for (const char* c = text; *c != 0; ++c, x += font.width) {
    const int k = *c == ':' ? 10 : *c - '0';
    blend_picture_rect(base, x, at.y + page.count_offset.y, font, 0, k * cell, font.width, cell);
  }
}

void draw_counts(Engine& e, SizedGlyphs& glyphs, const GalleryEntry& entry, GalleryPoint at,
                 const Image& count_font, Image& base, Image& lit) {
  const GalleryPage& page = e.gallery.page;
  // A count font picture takes precedence and draws into the base only. Otherwise text goes into
  // both base and lit, and right alignment assumes 8 pixels per character.
  if (!count_font.empty()) return draw_counts_from_picture(page, entry, at, count_font, base);
  char text[24];
  std::snprintf(text, sizeof text, "%d/%d", entry.seen, entry.total);
  const int width = int(std::char_traits<char>::length(text)) * 8;
  const int x = page.count_type == 1 ? at.x : at.x + page.count_offset.x - width;
  const int y = at.y + page.count_offset.y;
  const uint32_t colour = entry.seen == entry.total ? kAllSeenColour : kPartlySeenColour;
  for (Image* picture : {&base, &lit})
    if (!picture->empty()) draw_page_text(e, glyphs, text, x, y, colour, page.count_size, *picture);
}

}  // namespace

namespace gallery {

void prepare_page(const Engine& e, GalleryPage& page) {
  number_variations(e, page);
  count_entries(e, page);
}

Image page_picture(Engine& e, std::string_view name) {
  return name.empty() ? Image{} : load_layer_picture(e, name);
}

// The gallery keeps both the image and its drawable. The old handle is freed, and a new one is
// made only for a non-empty image, with -1 meaning none. The kept image lets
// remake_gallery_drawables rebuild the handle.
void set_drawable(Engine& e, GalleryPicture which, Image image) {
  GalleryState& g = e.gallery;
  int32_t& d = g.drawables[size_t(which)];
  if (d >= 0) e.kit.free_drawable(d);
  d = -1;
  g.images[size_t(which)] = std::move(image);
  if (!g.images[size_t(which)].empty()) d = e.kit.make_drawable(g.images[size_t(which)]);
}

void free_drawables(Engine& e) {
  for (int i = 0; i < kGalleryPictureCount; ++i) set_drawable(e, GalleryPicture(i), Image{});
}

const GallerySubPage& sub_page(const Engine& e) {
  const GalleryState& g = e.gallery;
  // A stale sub_page is clamped into range before indexing.
  return g.page.sub_pages[size_t(std::clamp(g.sub_page, 0, int(g.page.sub_pages.size()) - 1))];
}

void show_sub_page(Engine& e, int k) {
  GalleryState& g = e.gallery;
  GalleryPage& page = g.page;
  // The chosen sub-page is remembered per page number, so reopening a page returns to it.
  g.sub_page = std::clamp(k, 0, int(page.sub_pages.size()) - 1);
  g.sub_page_of[page.number] = g.sub_page;
  const GallerySubPage& sub = sub_page(e);
  auto name = [&](int i) {
    // A sub-page's own picture name replaces the page's for that slot: 0 base, 1 lit, 2 frame.
    return sub.pictures[size_t(i)].empty() ? page.pictures[size_t(i)] : sub.pictures[size_t(i)];
  };
  Image base = page_picture(e, name(0)), lit = page_picture(e, name(1)),
        frame = page_picture(e, name(2));
  // With "100", the completion picture "percentNNN" is blended into the base once; 66% loads
  // "percent066".
  if (page.percent == "100") {
    char percent[16];
    std::snprintf(percent, sizeof percent, "percent%03d", completion(page));
    const Image shown = page_picture(e, percent);
    if (!base.empty()) blend_picture(base, page.percent_at.x, page.percent_at.y, shown);
  }
  const Image plate = page_picture(e, page.plate), plate2 = page_picture(e, page.plate2);
  SizedGlyphs glyphs;
  const Image count_font = page_picture(e, page.count_font);
  for (int n = 1; n <= kGalleryEntries; ++n) {
    const GalleryEntry& entry = sub.entries[size_t(n)];
    if (!entry.exists || !page.placed[size_t(n)]) continue;
    const GalleryPoint at = page.positions[size_t(n)];
    const bool shown = entry.state == kEntryPartly || entry.state == kEntryAll;
    // Thumbnails go into base, lit and frame alike, so highlights cut from lit or frame still show
    // the thumbnail.
    if (page.type == kGalleryPicturePage && shown && !entry.thumbnail.empty()) {
      const Image thumbnail = page_picture(e, entry.thumbnail);
      for (Image* picture : {&base, &lit, &frame})
        if (!picture->empty()) copy_picture(*picture, at.x, at.y, thumbnail);
    }
    // Locked entries get the plate on the base only. Partly seen picture entries get plate2 on
    // base and lit, so it shows under the highlight too.
    if (entry.state == kEntryLocked && !base.empty()) blend_picture(base, at.x, at.y, plate);
    if (page.type == kGalleryPicturePage && entry.state == kEntryPartly)
      for (Image* picture : {&base, &lit})
        if (!picture->empty()) blend_picture(*picture, at.x, at.y, plate2);
    if (page.type == kGalleryPicturePage && (page.count_type == 1 || page.count_type == 2))
      draw_counts(e, glyphs, entry, at, count_font, base, lit);
  }
  // The composed pictures replace the previous drawables, freeing their handles.
  set_drawable(e, kGalleryBase, std::move(base));
  set_drawable(e, kGalleryLit, std::move(lit));
  set_drawable(e, kGalleryFrame, std::move(frame));
}

void render_caption(Engine& e) {
  const GalleryState& g = e.gallery;
  // A caption font larger than the canvas's height gets a canvas as high as the font.
  Image canvas(kCaptionWidth, std::max(kCaptionHeight, g.page.caption_size));
  if (g.hovered >= 1 && g.hovered <= kGalleryEntries) {
    const GalleryEntry& entry = sub_page(e).entries[size_t(g.hovered)];
    std::string text;
    if (g.page.type == kGalleryPicturePage) {
      // Picture pages show "seen / total" and replay pages the entry's caption; other types draw
      // empty text.
      text = std::to_string(entry.seen) + " / " + std::to_string(entry.total);
    } else if (g.page.type == kGalleryReplayPage) {
      text = entry.caption;
    }
    SizedGlyphs glyphs;
    draw_page_text(e, glyphs, text, 0, 0, 0xFFFFFF, g.page.caption_size, canvas);
  }
  set_drawable(e, kGalleryCaption, std::move(canvas));
}

int track_count(const Engine& e) {
  const GalleryPage& page = e.gallery.page;
  // Labels, when given, set the track count; otherwise every placed position is a track.
  if (!page.track_labels.empty()) return int(page.track_labels.size());
  return int(std::count(page.placed.begin(), page.placed.end(), true));
}

void render_track_label(Engine& e) {
  GalleryState& g = e.gallery;
  // label_shown caches the loaded track, so the label picture loads only on a change. Track 1 uses
  // labels[0], and track 0 or a track past the labels gets no label.
  if (g.label_shown == g.track) return;
  g.label_shown = g.track;
  const auto& labels = g.page.track_labels;
  const bool labelled = g.track >= 1 && g.track <= int(labels.size());
  set_drawable(e, kGalleryLabel, labelled ? page_picture(e, labels[size_t(g.track - 1)]) : Image{});
}

}  // namespace gallery

void load_gallery_list(Engine& e) {
  GalleryState& g = e.gallery;
  const auto table = read_table(e);
  // has_table records whether the table loaded, and open_gallery refuses without it.
  g.has_table = table != nullptr;
  if (!table) return;
  PictureList list = read_picture_list(table_lines(*table));
  g.pictures = std::move(list.pictures);
  g.replays = std::move(list.replays);
  g.picture_index.clear();
  // The list position numbers the seen bits. emplace keeps the first index for a duplicate name.
  for (size_t i = 0; i < g.pictures.size(); ++i) g.picture_index.emplace(g.pictures[i], int32_t(i));
}

void unlock_gallery(Engine& e) {
  const GalleryState& g = e.gallery;
  for (size_t i = 0; i < g.pictures.size(); ++i) set_bit(e.save.seen, i, true);
  // Every picture's seen bit and every replay's flag are set, plus kGallerySeenMark when the list
  // has pictures.
  for (const auto& [flag, scene] : g.replays) set_bit(e.vars.e, size_t(flag), true);
  if (!g.pictures.empty()) set_bit(e.vars.e, kGallerySeenMark, true);
}

bool open_gallery(Engine& e, int n) {
  GalleryState& g = e.gallery;
  if (!g.has_table) return false;
  // n <= 0 reopens the page shown last, or page 1 before any page has been shown.
  if (n <= 0) n = g.last_page > 0 ? g.last_page : 1;
  const auto table = read_table(e);
  const std::string section = "VIEW_" + std::to_string(n);
  if (!table || find_section(*table, section) < 0) {
    report(e, "VIEWER: " + section + " がない");
    return false;
  }
  std::vector<std::string> problems;
  // read_page gets the VIEW_0 section's lines along with the page's own. Its problems are
  // reported, but the page still opens.
  GalleryPage page =
      read_page(n, section_lines(*table, "VIEW_0"), section_lines(*table, section), problems);
  for (const std::string& p : problems) report(e, p);
  // The background name, script slot 0's name and position, and the call level are kept in the
  // gallery state before the page takes over.
  const ScriptSlot& main = e.slots.slot[0];
  g.background = e.layers.background.name;
  g.return_script = main.name;
  g.return_position = main.position;
  g.return_level = e.run.calls.level;
  // The page draws itself in place of the layers: a layer transition could neither show it in
  // nor end, and would hold the next click.
  clear_sprites(e, 0);
  if (transition_running(e)) cut_transition_short(e);
  prepare_page(e, page);
  g.page = std::move(page);
  // last_page lets a later VIEWER 0 come back here.
  g.last_page = n;
  g.hovered = 0;
  g.fading.fill(0);
  g.ui_hidden = false;
  g.viewer.open = false;
  g.track = g.label_shown = 0;
  // The digit picture is loaded only when percent names something other than "100".
  const bool digits = !g.page.percent.empty() && g.page.percent != "100";
  set_drawable(e, kGalleryDigits, digits ? page_picture(e, g.page.percent) : Image{});
  const auto remembered = g.sub_page_of.find(n);
  show_sub_page(e, remembered == g.sub_page_of.end() ? 0 : remembered->second);
  // A character page also opens the character viewer with the page's section lines. It passes the
  // exit, hide and help button rectangles as {x1, y1, x2, y2}.
  if (g.page.type == kGalleryCharacterPage) {
    const auto& b = g.page.buttons;
    auto corners = [](const GalleryRect& r) {
      return std::array<int32_t, 4>{r.x1, r.y1, r.x2, r.y2};
    };
    open_char_viewer(
        e, n, section_lines(*table, section),
        {corners(b[kGalleryExit]), corners(b[kGalleryHide]), corners(b[kGalleryHelp])});
  }
  render_caption(e);
  render_track_label(e);
  // Page music plays only on non-music pages without track labels, and only for a positive number.
  if (g.page.type != kGalleryMusicPage && g.page.track_labels.empty() && g.page.music > 0)
    play_music(e, e.sound, g.page.music);
  e.vars.s[kSvSaveRestriction] = 2;
  e.modes.scene = kSceneGallery;
  return true;
}

// Drawables are freed, but the scene changes only if it is still the gallery.
void close_gallery(Engine& e) {
  GalleryState& g = e.gallery;
  close_char_viewer(e);
  free_drawables(e);
  g.viewer.open = false;
  g.hovered = 0;
  g.ui_hidden = false;
  g.track = g.label_shown = 0;
  if (e.modes.scene == kSceneGallery) e.modes.scene = kSceneScript;
}

// After closing, the background S000 returns with transition 1, the scene returns to script, and
// the play-state value is cleared.
void leave_gallery(Engine& e) {
  close_gallery(e);
  e.vars.s[kSvSaveRestriction] = 2;
  set_background(e, "S000", kLeaveTransition, false);
  e.modes.scene = kSceneScript;
  e.vars.s[kSvPlayState] = 0;
}

void remake_gallery_drawables(Engine& e) {
  GalleryState& g = e.gallery;
  // Every handle is rebuilt from the kept images, and images left empty keep -1. This runs only
  // while the gallery scene is shown.
  if (e.modes.scene != kSceneGallery) return;
  for (int i = 0; i < kGalleryPictureCount; ++i) {
    g.drawables[size_t(i)] = -1;
    if (!g.images[size_t(i)].empty())
      g.drawables[size_t(i)] = e.kit.make_drawable(g.images[size_t(i)]);
  }
  remake_char_viewer_drawables(e);
}

}  // namespace zefr
