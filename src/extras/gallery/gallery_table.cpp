/*
 * Turns the gallery table's text lines into records: a picture list gathered over the whole table,
 * and one page built from the common block followed by the page's own block. Each line's field 0
 * is a key that picks what the line sets, and blank lines and "#" lines are skipped in every loop.
 * Brace lines decide whether a numbered line is an entry (inside a sub-page block) or an entry's
 * place (outside one). Numbers, tabs and sizes out of range are appended to `problems` as text,
 * and reading goes on past them.
 */
#include "extras/gallery/gallery_table.h"

#include <algorithm>
#include <array>

#include "script/fields.h"
#include "script/sjis.h"

namespace zefr::gallery {
namespace {

// At least one character, and only decimal digits: "12" passes, while "", "-1" and "1a" do not.
bool is_number(std::string_view key) {
  return !key.empty() &&
         std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The empty test comes first, so front() is never called on an empty line; the loops below call
// line.front() only after this check.
bool passed_over(std::string_view line) {
  return line.empty() || line.front() == '#';
}

// Fields 1 to 4 go into the rectangle in field order, after the key in field 0.
GalleryRect rect(std::string_view line) {
  return {field_number(line, 1), field_number(line, 2), field_number(line, 3),
          field_number(line, 4)};
}

GalleryPoint point(std::string_view line) {
  return {field_number(line, 1), field_number(line, 2)};
}

// The viewing marks in a variation name, by their Shift-JIS codes.
struct MarkCode {
  uint16_t code;
  ViewMark mark;
};
// The codes are compared with two-byte characters read high byte first, which is how
// read_variation builds them.
constexpr std::array<MarkCode, 7> kMarks = {{{0x81A6, ViewMark::kUp},
                                             {0x81A7, ViewMark::kDown},
                                             {0x81A8, ViewMark::kRight},
                                             {0x81A9, ViewMark::kLeft},
                                             {0x81A0, ViewMark::kFullSize},
                                             {0x819D, ViewMark::kFitWidth},
                                             {0x819B, ViewMark::kPlain}}};

// The buttons a page block or the common block may place, by key.
struct ButtonKey {
  std::string_view key;
  int button;
};
// A key is matched exactly and the first match wins; more than one key may set the same button
// slot.
constexpr std::array<ButtonKey, 13> kButtonKeys = {{{"NEXT", kGalleryNext},
                                                    {"PREV", kGalleryPrevious},
                                                    {"EXIT", kGalleryExit},
                                                    {"PAUSE", kGalleryPause},
                                                    {"PLAY", kGalleryPlay},
                                                    {"HIDE", kGalleryHide},
                                                    {"BTN_SP1", kGallerySpecial1},
                                                    {"BTN_SP2", kGalleryTrackPrevious},
                                                    {"TR_PREV", kGalleryTrackPrevious},
                                                    {"TR_NEXT", kGalleryTrackNext},
                                                    {"STOP", kGalleryStop},
                                                    {"HELP", kGalleryHelp}}};

// Returns whether the key named a button; both callers ignore the result, so a key matching
// nothing is passed over without a problem.
bool read_button(std::string_view key, std::string_view line, GalleryPage& page) {
  for (const ButtonKey& b : kButtonKeys)
    if (b.key == key) {
      page.buttons[size_t(b.button)] = rect(line);
      return true;
    }
  return false;
}

// "P" or "M" followed by one or two digits: the tab number, else -1.
int tab_number(std::string_view key, char letter) {
  // A length of 2 or 3 allows one or two digits after the letter: "M3" gives 3 and "P12" gives 12,
  // while "M", "M123" and "MX" give -1.
  if (key.size() < 2 || key.size() > 3 || key[0] != letter || !is_number(key.substr(1))) return -1;
  return parse_number(key.substr(1));
}

std::string problem(int number, const std::string& what) {
  // For example, page 4 gives "VIEWER: VIEW_4 " followed by `what`.
  return "VIEWER: VIEW_" + std::to_string(number) + " " + what;
}

// A font size of a key line; sizes past what a screen could show are told and give the default.
int font_size(int number, std::string_view line, std::vector<std::string>& problems) {
  constexpr int kLargestFont = 200;
  const int size = field_number(line, 1);
  // 0 to 200 inclusive is kept. "CAP_FONTSIZE 250" is reported with its key and value, and 0 is
  // returned in its place.
  if (size >= 0 && size <= kLargestFont) return size;
  problems.push_back(
      problem(number, std::string(field(line, 0)) + " " + std::to_string(size) + " は範囲外"));
  return 0;
}

// The common block: page tabs, the track labels and the music buttons.
void read_common(int number, std::span<const std::string> lines, GalleryPage& page,
                 std::vector<std::string>& problems) {
  for (const std::string& line : lines) {
    if (passed_over(line)) continue;
    const std::string_view key = field(line, 0);
    // Tab keys are tried before anything else, so a key such as "M1" never reaches read_button.
    if (const int k = tab_number(key, 'M'); k >= 0) {
      if (k < kGalleryPageTabs)
        page.page_tabs[size_t(k)] = rect(line);
      else
        problems.push_back(problem(number, std::string(key) + " は範囲外"));
    } else if (key == "TRACKS") {
      page.tracks_at = point(line);
      // Names start at field 3 because fields 1 and 2 hold the point. At most kGalleryTracks names
      // are taken, and the first empty field ends the list. A second TRACKS line appends its names
      // after the first line's.
      for (int k = 3; k < 3 + kGalleryTracks; ++k) {
        const std::string_view name = field(line, k);
        if (name.empty()) break;
        page.track_labels.emplace_back(name);
      }
    } else if (key == "TR_LIMITED") {
      // Each TR_LIMITED line appends one pair from fields 1 and 2, in table order.
      page.locked_tracks.emplace_back(field_number(line, 1), field_number(line, 2));
    } else {
      read_button(key, line, page);
    }
  }
}

void read_entry(const std::string& line, int number, const GalleryPage& page, bool thumbnails,
                GallerySubPage& sub, std::vector<std::string>& problems) {
  const std::string_view key = field(line, 0);
  const int n = parse_number(key);
  // Entries are stored at index n, from 1 to kGalleryEntries, so slot 0 is never filled here.
  if (n < 1 || n > kGalleryEntries) {
    problems.push_back(problem(number, "番号 " + std::string(key) + " は範囲外"));
    return;
  }
  GalleryEntry& entry = sub.entries[size_t(n)];
  // The reset means a repeated entry number in the same sub-page replaces the earlier line rather
  // than merging with it.
  entry = GalleryEntry{};
  entry.exists = true;
  switch (page.type) {
    case kGalleryPicturePage: {
      int k = 1;
      // With thumbnails, field 1 is the thumbnail and variations start at field 2. Fields stop at
      // kGalleryVariations, so with a thumbnail one fewer variation fits.
      if (thumbnails) entry.thumbnail = std::string(field(line, k++));
      for (; k <= kGalleryVariations; ++k) {
        const std::string_view f = field(line, k);
        if (f.empty()) break;
        entry.variations.push_back(read_variation(f));
      }
      if (entry.variations.empty())
        problems.push_back(problem(number, std::to_string(n) + " に絵がない"));
      break;
    }
    case kGalleryReplayPage:
      entry.flag = field_number(line, 1);
      entry.scene = std::string(field(line, 2));
      entry.caption = std::string(field(line, 3));
      break;
    case kGalleryListPage:
      // find gives npos when there is no ':', and npos + 1 wraps to 0, so such a line keeps its
      // whole text. "3:Text" gives "Text".
      entry.caption = std::string(line.substr(std::min(line.size(), line.find(':') + 1)));
      break;
    default:
      break;
  }
}

}  // namespace

// Walks one Shift-JIS character at a time, so a mark code is only matched on a character boundary,
// never across the end of one character and the start of the next. Every mark is removed from the
// name, but only the first one sets v.mark; with no mark, v.mark keeps GalleryVariation's default.
GalleryVariation read_variation(std::string_view text) {
  GalleryVariation v;
  bool marked = false;
  for (size_t pos = 0; pos < text.size();) {
    const size_t length = sjis::char_length(text, pos);
    if (length == 2) {
      // High byte first, read through uint8_t so a signed char cannot spread its sign into the
      // code: bytes 0x81 and 0xA6 give 0x81A6.
      const uint16_t code = uint16_t(uint8_t(text[pos]) << 8 | uint8_t(text[pos + 1]));
      const auto mark = std::find_if(kMarks.begin(), kMarks.end(),
                                     [code](const MarkCode& m) { return m.code == code; });
      if (mark != kMarks.end()) {
        if (!marked) v.mark = mark->mark;
        marked = true;
        pos += length;
        continue;
      }
    }
    v.name.append(text.substr(pos, length));
    pos += length;
  }
  sjis::to_upper_in_place(v.name);
  return v;
}

// A line starting with ':' opens a new block and resets the type, depth and thumbnail state, so
// one page's TYPE never carries into the next. Only numbered lines inside braces are read, which
// keeps entry places (outside braces) out of the list.
PictureList read_picture_list(std::span<const std::string> lines) {
  PictureList list;
  int type = -1, depth = 0;
  bool thumbnails = false;
  for (const std::string& line : lines) {
    if (passed_over(line)) continue;
    if (line.front() == ':') {
      type = -1, depth = 0, thumbnails = false;
      continue;
    }
    if (line == "{" || line == "}") {
      // Clamped at 0, so a stray "}" cannot push the depth negative and hide the numbered lines of
      // later blocks.
      depth = std::max(0, depth + (line == "{" ? 1 : -1));
      continue;
    }
    const std::string_view key = field(line, 0);
    if (key == "TYPE") {
      // GRA turns thumbnails on only when TYPE came before it and named a picture page. If GRA
      // comes first, field 1 of each entry is read as a variation.
      type = field_number(line, 1), thumbnails = false;
    } else if (key == "GRA") {
      thumbnails = type == kGalleryPicturePage;
    } else if (depth > 0 && is_number(key) && type == kGalleryPicturePage) {
      // Field 1 is skipped when it is a thumbnail. The kGalleryPictureLimit cap holds across the
      // whole table; once the list is full, every later variation is dropped without a problem.
      for (int k = thumbnails ? 2 : 1; k <= kGalleryVariations; ++k) {
        const std::string_view f = field(line, k);
        if (f.empty() || int(list.pictures.size()) >= kGalleryPictureLimit) break;
        list.pictures.push_back(read_variation(f).name);
      }
    } else if (depth > 0 && is_number(key) && type == kGalleryReplayPage &&
               int(list.replays.size()) < kGalleryReplays) {
      // Keeps field 1 as the flag and field 2 upper-cased as the scene; once kGalleryReplays are
      // stored, later lines are ignored.
      list.replays.emplace_back(field_number(line, 1), sjis::to_upper(field(line, 2)));
    }
  }
  return list;
}

GalleryPage read_page(int number, std::span<const std::string> common,
                      std::span<const std::string> block, std::vector<std::string>& problems) {
  GalleryPage page;
  page.number = number;
  // The common block is read first, so a button key repeated in the page block overwrites the
  // common block's rectangle.
  read_common(number, common, page, problems);
  int sub_pages = 0;
  bool thumbnails = false;
  GallerySubPage* sub = nullptr;
  for (const std::string& line : block) {
    if (passed_over(line)) continue;
    if (line == "{") {
      page.sub_pages.emplace_back();
      // The pointer is taken after emplace_back, so a reallocation of sub_pages by this very call
      // cannot leave it stale. No other pointer into the vector is kept.
      sub = &page.sub_pages.back();
      continue;
    }
    if (line == "}") {
      sub = nullptr;
      continue;
    }
    const std::string_view key = field(line, 0);
    if (key == "GRA") {
      // Inside a sub-page block GRA sets that sub-page's three pictures, and outside one it sets
      // the page's. All three slots are overwritten each time.
      auto& pictures = sub ? sub->pictures : page.pictures;
      for (int k = 0; k < 3; ++k) pictures[size_t(k)] = std::string(field(line, k + 1));
      // This depends on TYPE having come earlier in the block. Once true, it stays true for every
      // later sub-page.
      thumbnails = thumbnails || page.type == kGalleryPicturePage;
    } else if (sub && is_number(key)) {
      // Entries are read under the page type known at this point, so a TYPE line placed after the
      // sub-page blocks does not change how they were read.
      read_entry(line, number, page, thumbnails, *sub, problems);
    } else if (is_number(key)) {
      const int n = parse_number(key);
      if (n < 1 || n > kGalleryEntries) {
        problems.push_back(problem(number, "番号 " + std::string(key) + " は範囲外"));
        continue;
      }
      // Outside a sub-page block a numbered line is the place "n:x,y" of entry n.
      page.positions[size_t(n)] = point(line);
      page.placed[size_t(n)] = true;
    } else if (key == "TYPE") {
      page.type = field_number(line, 1);
    } else if (key == "THM_SIZE") {
      page.hot_size = point(line);
    } else if (key == "SET") {
      // SET is only compared with the number of blocks read, after the loop.
      sub_pages = field_number(line, 1);
    } else if (key == "MUSIC") {
      page.music = field_number(line, 1);
    } else if (key == "PLATE") {
      page.plate = std::string(field(line, 1));
    } else if (key == "PLATE2") {
      page.plate2 = std::string(field(line, 1));
    } else if (key == "CAPTION") {
      page.caption_at = point(line);
    } else if (key == "CAP_FONTSIZE") {
      page.caption_size = font_size(number, line, problems);
    } else if (key == "PER_NUM") {
      page.percent = std::string(field(line, 1));
    } else if (key == "PER_POS") {
      page.percent_at = point(line);
    } else if (key == "PER_MPOS") {
      page.total_at = point(line);
      // total_shown is set only here, so the total is shown only on pages with a PER_MPOS line.
      page.total_shown = true;
    } else if (key == "SABUN_TYPE") {
      page.count_type = field_number(line, 1);
    } else if (key == "SABUN_FONTSIZE") {
      page.count_size = font_size(number, line, problems);
    } else if (key == "SABUN_FONT") {
      page.count_font = std::string(field(line, 1));
    } else if (key == "SABUN_POS") {
      page.count_offset = point(line);
    } else if (key == "LOOP") {
      page.loop = field_number(line, 1) != 0;
    } else if (key == "FADETYPE") {
      page.fade_type = field_number(line, 1);
    } else if (const int k = tab_number(key, 'P'); k >= 0) {
      // P0 up to P(kGallerySubPageTabs-1) set sub-page tabs; a higher tab number is reported and
      // left out.
      if (k < kGallerySubPageTabs)
        page.sub_page_tabs[size_t(k)] = rect(line);
      else
        problems.push_back(problem(number, std::string(key) + " は範囲外"));
    } else {
      read_button(key, line, page);
    }
  }
  // A type outside the picture-to-character range is reported and replaced by the list page type,
  // so later code sees only known types.
  if (page.type < kGalleryPicturePage || page.type > kGalleryCharacterPage) {
    problems.push_back(problem(number, "TYPE " + std::to_string(page.type) + " は範囲外"));
    page.type = kGalleryListPage;
  }
  // A SET of 0, or no SET line at all, skips the check. A mismatch is only reported, and the
  // blocks that were read stay as they are.
  if (sub_pages != int(page.sub_pages.size()) && sub_pages != 0)
    problems.push_back(
        problem(number, "SET " + std::to_string(sub_pages) + " とブロックの数が違う"));
  // The page always leaves with at least one sub-page, an empty one when the block had no braces.
  if (page.sub_pages.empty()) page.sub_pages.emplace_back();
  // A character page's GRA lists its backgrounds, which the character viewer reads.
  if (page.type == kGalleryCharacterPage) {
    page.pictures = {};
    for (GallerySubPage& s : page.sub_pages) s.pictures = {};
  }
  return page;
}

}  // namespace zefr::gallery
