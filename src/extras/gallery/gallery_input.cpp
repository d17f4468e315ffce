// The pointer over a gallery page: what it is over, clicks on entries, buttons and tabs, the
// music room's tracks, and the highlights that fade out after the pointer leaves them.
#include <algorithm>

#include "extras/char_viewer/char_viewer.h"
#include "extras/gallery/gallery.h"
#include "extras/gallery/gallery_parts.h"
#include "platform/input.h"
#include "sound/sound.h"

namespace zefr {

using namespace gallery;

namespace {

constexpr int kHoverSound = 4, kCloseSound = 6;
constexpr int kMusicFade = 500;
// Frames a highlight keeps fading after the pointer leaves; gallery_draw multiplies these by its
// fade steps to get alpha.
constexpr int kEntryFadeFrames = 16, kOtherFadeFrames = 8;

// Only entries that exist and are partly or fully seen are hit targets, so locked entries cannot
// be hovered or clicked.
bool entry_shown(const GalleryEntry& entry) {
  return entry.exists && (entry.state == kEntryPartly || entry.state == kEntryAll);
}

// Entries are tested first, then buttons and tabs in code order, then the character viewer.
// Buttons are skipped while the character viewer reports them as not live, but tabs are still
// tested.
int hovered_at(const Engine& e, int x, int y) {
  const GallerySubPage& sub = sub_page(e);
  for (int n = 1; n <= kGalleryEntries; ++n)
    if (entry_shown(sub.entries[size_t(n)]) && hover_rect(e, n).contains(x, y)) return n;
  for (int code = kGalleryHoverButton; code < kGalleryHoverCodes; ++code) {
    const bool button = code < kGalleryHoverButton + kGalleryButtons;
    if (button && !char_viewer_buttons_live(e)) continue;
    if (hover_rect(e, code).contains(x, y)) return code;
  }
  return char_viewer_hit(e, x, y);
}

// A track counts as locked if any pair naming it has its E flag clear.
bool track_locked(const Engine& e, int track) {
  for (const auto& [t, flag] : e.gallery.page.locked_tracks)
    if (t == track && !test_bit(e.vars.e, size_t(flag))) return true;
  return false;
}

// Resetting pulse starts the playing track's highlight from dark. The label is redrawn only when
// the track actually changed.
void play_track(Engine& e, int track) {
  GalleryState& g = e.gallery;
  g.track = track;
  g.pulse = 0;
  play_music(e, e.sound, track);
  render_track_label(e);
}

// The next track in `step`'s direction, wrapping, past locked ones when `skip_locked`.
void step_track(Engine& e, int step, bool skip_locked) {
  // Wrapping keeps tracks in 1..count. With count 5, track 5 plus 1 gives 1, and track 1 minus 1
  // gives 5. With no track yet (0), +1 gives 1 and -1 gives 4. The tries bound means all tracks
  // locked plays nothing. The + count keeps the sum positive for the ±1 steps used.
  const int count = track_count(e);
  if (count <= 0) return;
  int track = e.gallery.track;
  for (int tries = 0; tries < count; ++tries) {
    track = (track - 1 + step + count) % count + 1;
    if (!skip_locked || !track_locked(e, track)) return play_track(e, track);
  }
}

// at_once stops the music immediately; otherwise it fades over kMusicFade before the page is left.
void stop_and_leave(Engine& e, bool at_once) {
  if (at_once)
    play_music(e, e.sound, 0);
  else
    fade_out_music(e, e.sound, kMusicFade);
  leave_gallery(e);
}

GalleryChoice click_entry(Engine& e, int n) {
  GalleryState& g = e.gallery;
  const GalleryEntry& entry = sub_page(e).entries[size_t(n)];
  switch (g.page.type) {
    case kGalleryPicturePage:
      open_viewer(e, n);
      return {};
    case kGalleryReplayPage: {
      GalleryChoice choice{.left = true, .replay = true, .scene = entry.scene};
      // Dots become colons, so "SCRIPT.LABEL" is returned as "SCRIPT:LABEL" for the caller to
      // start as a replay.
      std::replace(choice.scene.begin(), choice.scene.end(), '.', ':');
      return choice;
    }
    case kGalleryMusicPage:
      play_track(e, n);
      return {};
    default:
      return {};
  }
}

GalleryChoice click_button(Engine& e, int button) {
  GalleryState& g = e.gallery;
  const bool music_room = g.page.type == kGalleryMusicPage;
  const int subs = int(g.page.sub_pages.size());
  switch (button) {
    case kGalleryNext:
    case kGalleryPrevious: {
      // Sub-pages wrap: with 3 sub-pages, previous from 0 gives (0 - 1 + 3) % 3 = 2. In the music
      // room the same buttons step tracks instead, without skipping locked ones.
      const int step = button == kGalleryNext ? 1 : -1;
      if (music_room) {
        step_track(e, step, false);
      } else {
        show_sub_page(e, (g.sub_page + step + subs) % subs);
      }
      return {};
    }
    case kGalleryExit:
      play_interface_sound(e, e.sound, kCloseSound);
      // The music room cuts its music at once when exited; other pages fade theirs.
      stop_and_leave(e, music_room);
      return {.left = true};
    case kGalleryPause:
      pause_music(e, e.sound);
      return {};
    case kGalleryPlay:
      // From the paused state Play resumes. Otherwise it restarts the current track, or track 1
      // when none has played.
      if (e.sound.music_state == 2)
        resume_music(e, e.sound);
      else
        play_track(e, std::max(g.track, 1));
      return {};
    case kGalleryStop:
      play_music(e, e.sound, 0);
      return {};
    case kGalleryHide:
      g.ui_hidden = true;
      return {};
    case kGalleryTrackPrevious:
    case kGalleryTrackNext:
      step_track(e, button == kGalleryTrackNext ? 1 : -1, true);
      return {};
    default:
      return {};
  }
}

}  // namespace

namespace gallery {

// Codes 1..kGalleryEntries are entries, and an unplaced one gets an empty rectangle that is never
// hit. The next ranges are buttons, page tabs and sub-page tabs, and sub-page tabs count only up
// to the number of sub-pages. Any other code gets an empty rectangle.
GalleryRect hover_rect(const Engine& e, int code) {
  const GalleryPage& page = e.gallery.page;
  if (code >= 1 && code <= kGalleryEntries) {
    if (!page.placed[size_t(code)]) return {};
    const GalleryPoint at = page.positions[size_t(code)];
    return {at.x, at.y, at.x + page.hot_size.x, at.y + page.hot_size.y};
  }
  if (code >= kGalleryHoverButton && code < kGalleryHoverButton + kGalleryButtons)
    return page.buttons[size_t(code - kGalleryHoverButton)];
  if (code >= kGalleryHoverPageTab && code < kGalleryHoverPageTab + kGalleryPageTabs)
    return page.page_tabs[size_t(code - kGalleryHoverPageTab)];
  if (code >= kGalleryHoverSubPageTab && code < kGalleryHoverSubPageTab + kGallerySubPageTabs &&
      code - kGalleryHoverSubPageTab < int(page.sub_pages.size()))
    return page.sub_page_tabs[size_t(code - kGalleryHoverSubPageTab)];
  return {};
}

}  // namespace gallery

void gallery_hover(Engine& e) {
  GalleryState& g = e.gallery;
  if (e.modes.scene != kSceneGallery) return;
  // The picture viewer takes the pointer whole, and the character viewer may consume it before the
  // page's hover test.
  if (g.viewer.open) return viewer_pointer(e);
  if (char_viewer_pointer(e)) return;
  const int code = hovered_at(e, e.input.mouse_x, e.input.mouse_y);
  char_viewer_hover(e, code);
  if (code == g.hovered) return;
  // The character viewer's own codes lie past the highlights.
  if (g.hovered > 0 && g.hovered < kGalleryHoverCodes)
    g.fading[size_t(g.hovered)] =
        g.hovered <= kGalleryEntries ? kEntryFadeFrames : kOtherFadeFrames;
  // This is also true when moving to or from 0, so leaving every entry redraws an empty caption.
  const bool entry_change = g.hovered <= kGalleryEntries || code <= kGalleryEntries;
  g.hovered = code;
  if (code < kGalleryHoverCodes) g.fading[size_t(code)] = 0;
  if (entry_change) render_caption(e);
  // The hover sound plays on every change to a nonzero code, not when the pointer moves onto
  // nothing.
  if (code != 0) play_interface_sound(e, e.sound, kHoverSound);
}

GalleryChoice gallery_click(Engine& e, int buttons) {
  GalleryState& g = e.gallery;
  if (e.modes.scene != kSceneGallery) return {};
  if (char_viewer_open(e)) {
    // Hover is refreshed first so the character viewer judges the click by what is under the
    // pointer now.
    gallery_hover(e);
    if (char_viewer_click(e, g.hovered, buttons)) return {};
  }
  // While the UI is hidden, any click only brings it back and is otherwise consumed.
  if (g.ui_hidden) {
    g.ui_hidden = false;
    return {};
  }
  if (g.viewer.open) {
    if ((buttons & kMouseRight) != 0)
      close_viewer(e);
    else if ((buttons & kMouseLeft) != 0)
      next_variation(e);
    return {};
  }
  // A right click on the page leaves it, fading the music out, before the left button is even
  // checked.
  if ((buttons & kMouseRight) != 0) {
    stop_and_leave(e, false);
    return {.left = true};
  }
  if ((buttons & kMouseLeft) == 0) return {};
  gallery_hover(e);
  const int code = g.hovered;
  if (code >= 1 && code <= kGalleryEntries) return click_entry(e, code);
  if (code >= kGalleryHoverButton && code < kGalleryHoverButton + kGalleryButtons)
    return click_button(e, code - kGalleryHoverButton);
  // The page is left before the new one opens; if opening fails, the script scene stays. Tab 0
  // passes n = 0, which open_gallery reads as the page shown last.
  if (code >= kGalleryHoverPageTab && code < kGalleryHoverPageTab + kGalleryPageTabs) {
    leave_gallery(e);
    open_gallery(e, code - kGalleryHoverPageTab);
    return {.left = true};
  }
  // show_sub_page clamps, so a tab code past the last sub-page lands on the last one.
  if (code >= kGalleryHoverSubPageTab && code < kGalleryHoverCodes)
    show_sub_page(e, code - kGalleryHoverSubPageTab);
  return {};
}

void gallery_release(Engine& e) {
  if (e.modes.scene == kSceneGallery) char_viewer_release(e);
}

void gallery_wheel(Engine& e, int wheel) {
  if (e.modes.scene != kSceneGallery) return;
  if (e.gallery.viewer.open) viewer_wheel(e, wheel);
  char_viewer_wheel(e, wheel);
}

void gallery_frame(Engine& e) {
  GalleryState& g = e.gallery;
  // frame_skip adds steps so fades and the pulse keep pace when frames are skipped. For example,
  // frame_skip 1 takes 2 off each fade counter, floored at 0.
  const int steps = 1 + e.timing.frame_skip;
  for (int32_t& f : g.fading) f = std::max(0, f - steps);
  g.pulse = (g.pulse + steps) % 64;
  if (g.viewer.open) viewer_frame(e);
  char_viewer_frame(e);
}

bool gallery_viewer_open(const Engine& e) {
  return e.modes.scene == kSceneGallery && e.gallery.viewer.open;
}

void end_picture_view(Engine& e) {
  if (gallery_viewer_open(e)) close_viewer(e);
}

}  // namespace zefr
