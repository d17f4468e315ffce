// The gallery's record: the picture list that numbers the seen-picture flags and the replay
// scenes (read once at start-up from the gallery table), and the page open on the screen with
// its entries, pictures, pointer, picture viewer and music room.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/image.h"

namespace zefr {

inline constexpr int kGalleryEntries = 50;          // entries 1..50 on a page
inline constexpr int kGalleryPictureLimit = 16384;  // one seen flag each
inline constexpr int kGalleryReplays = 1000;        // replay scenes FULLOPEN unlocks
inline constexpr int kGalleryVariations = 499;      // fields of one entry line
inline constexpr int kGalleryPageTabs = 10;         // M0..M9
inline constexpr int kGallerySubPageTabs = 40;      // P0..P39
inline constexpr int kGalleryTracks = 20;           // music-room track labels
inline constexpr int kGallerySeenMark = 998;        // E998: some picture has been seen

enum GalleryPageType : int32_t {
  kGalleryPicturePage = 0,
  kGalleryReplayPage = 1,
  kGalleryListPage = 2,
  kGalleryMusicPage = 3,
  kGalleryCharacterPage = 4,
};

// Buttons by their hover code less 51.
enum GalleryButton : int32_t {
  kGalleryNext = 0,
  kGalleryPrevious = 1,
  kGalleryExit = 2,
  kGalleryPause = 3,
  kGalleryPlay = 4,
  kGalleryHide = 5,
  kGallerySpecial1 = 6,
  kGalleryTrackPrevious = 7,  // also BTN_SP2
  kGalleryTrackNext = 8,
  kGalleryStop = 9,
  kGalleryHelp = 10,
  kGalleryButtons = 11,
};

// Hover codes: 1..50 entries, 51 + button, 70 + page tab, 80 + sub-page tab.
inline constexpr int kGalleryHoverButton = 51;
inline constexpr int kGalleryHoverPageTab = 70;
inline constexpr int kGalleryHoverSubPageTab = 80;
inline constexpr int kGalleryHoverCodes = 120;

enum GalleryEntryState : int32_t {
  kEntryNone = 0,
  kEntryLocked = 1,
  kEntryPartly = 2,
  kEntryAll = 3,
};

struct GalleryRect {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool empty() const { return x2 <= x1 || y2 <= y1; }
  bool contains(int x, int y) const { return !empty() && x >= x1 && x < x2 && y >= y1 && y < y2; }
};

struct GalleryPoint {
  int32_t x = 0, y = 0;
};

// How a picture of the viewer is shown: as it is, panned under the pointer from one edge, or
// scaled around a view centre.
enum class ViewMark : uint8_t { kPlain, kUp, kDown, kRight, kLeft, kFullSize, kFitWidth };

struct GalleryVariation {
  std::string name;  // upper-cased, marks removed
  ViewMark mark = ViewMark::kPlain;
  int32_t index = -1;  // in the picture list, -1 when it has none
};

struct GalleryEntry {
  bool exists = false;
  std::string thumbnail;                     // pictures page with page pictures
  std::vector<GalleryVariation> variations;  // pictures page
  int32_t flag = 0;                          // replay page: the E flag that unlocks it
  std::string scene;                         // replay page: SCRIPT[.LABEL]
  std::string caption;                       // replay page's caption, or the list's text
  int32_t state = kEntryNone;
  int32_t seen = 0, total = 0;  // variations seen and in all
};

struct GallerySubPage {
  std::array<std::string, 3> pictures;                    // base, lit, frame; empty: the page's
  std::array<GalleryEntry, kGalleryEntries + 1> entries;  // 1..50
};

// One page as its table block describes it, with the common block's tabs and music buttons.
struct GalleryPage {
  int32_t number = 0;
  int32_t type = kGalleryPicturePage;
  std::array<std::string, 3> pictures;  // base, lit, frame
  std::array<GalleryPoint, kGalleryEntries + 1> positions;
  std::array<bool, kGalleryEntries + 1> placed{};
  GalleryPoint hot_size;  // THM_SIZE
  std::array<GalleryRect, kGalleryButtons> buttons;
  std::array<GalleryRect, kGalleryPageTabs> page_tabs;
  std::array<GalleryRect, kGallerySubPageTabs> sub_page_tabs;
  GalleryPoint tracks_at;
  std::vector<std::string> track_labels;
  std::vector<std::pair<int32_t, int32_t>> locked_tracks;  // track, E flag
  int32_t music = 0;
  std::string plate, plate2;
  GalleryPoint caption_at;
  int32_t caption_size = 0;
  std::string percent;  // PER_NUM
  GalleryPoint percent_at, total_at;
  bool total_shown = false;
  int32_t count_type = 0;  // SABUN_TYPE
  int32_t count_size = 0;
  std::string count_font;
  GalleryPoint count_offset;
  bool loop = false;
  int32_t fade_type = 0;
  std::vector<GallerySubPage> sub_pages;
  int32_t seen = 0, total = 0;  // variations of the whole page
};

// The pictures of the sub-page shown: the base with thumbnails, plates and counts drawn in,
// the lit and frame pictures, the caption and the number-display digits.
enum GalleryPicture : int32_t {
  kGalleryBase = 0,
  kGalleryLit = 1,
  kGalleryFrame = 2,
  kGalleryCaption = 3,
  kGalleryDigits = 4,
  kGalleryView = 5,   // the viewer's picture
  kGalleryLabel = 6,  // the current track's label
  kGalleryPictureCount = 7,
};

struct GalleryViewer {
  bool open = false;
  int32_t entry = 0;
  int32_t variation = 0;  // index in the entry's variations
  std::vector<int32_t> resume_at = std::vector<int32_t>(kGalleryEntries + 1);  // LOOP
  ViewMark mark = ViewMark::kPlain;
  int32_t x = 0, y = 0;              // a panned picture's offset
  int32_t speed_x = 0, speed_y = 0;  // pixels per frame
  bool scaled = false;               // a centre and zoom were set in this viewing
  int32_t centre_x = 0, centre_y = 0;
  int32_t zoom = 1000;  // thousandths
};

struct GalleryState {
  // Read at start-up.
  bool has_table = false;
  std::vector<std::string> pictures;  // upper-cased, in table order
  std::unordered_map<std::string, int32_t> picture_index;
  std::vector<std::pair<int32_t, std::string>> replays;  // E flag, scene

  // The page open (scene 5).
  GalleryPage page;
  int32_t last_page = 0;
  std::unordered_map<int32_t, int32_t> sub_page_of;  // remembered per page
  int32_t sub_page = 0;
  int32_t hovered = 0;
  std::array<int32_t, kGalleryHoverCodes> fading{};  // frames left of each left highlight
  bool ui_hidden = false;
  GalleryViewer viewer;
  int32_t track = 0;        // the music room's current track, 0 none
  int32_t pulse = 0;        // frames of the current track's pulse
  int32_t label_shown = 0;  // the track whose label is in kGalleryLabel
  std::array<Image, kGalleryPictureCount> images;
  std::array<int32_t, kGalleryPictureCount> drawables{-1, -1, -1, -1, -1, -1, -1};

  // Where the script that opened the gallery goes on, kept for the end of a replay.
  std::string background;
  std::string return_script;
  uint32_t return_position = 0;
  int32_t return_level = 0;
  bool replaying = false;
};

}  // namespace zefr
