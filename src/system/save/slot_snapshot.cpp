/*
 * Converts the running game into a SlotFile and back again. snapshot_game first writes the run
 * state into S variables through store_run_state, then copies the picture, sound and message names
 * into the fixed strings and copies the whole Vars, so the stored run state travels in the banks.
 * restore_game works in a fixed order: the variables go back first because the later steps read
 * the saved S values, and the single transition and the mask come last. While restore_game runs,
 * e.save.restoring is 1, and afterwards e.run.just_loaded is 1; auto_save returns early while
 * either is nonzero.
 */
#include "system/save/slot_snapshot.h"

#include <algorithm>

#include "graphics/graphics.h"
#include "graphics/layer_values.h"
#include "script/compiled_file.h"
#include "sound/sound.h"
#include "state/system_values.h"
#include "text/message_display.h"
#include "text/window_layout.h"

namespace zefr {
namespace {

constexpr int kFirstSavedName = 4;  // name strings 4..9; 0..3 are the player's names
constexpr int kSavedNames = 6;
constexpr int kTransitionAfterLoad = 15;
constexpr int kNoTransition = -1;
constexpr int kSlotEffectCount = 5;  // the pictures come back at once; one transition follows
// B bytes from this index to the end belong to the player rather than to the play-through, and
// they survive a load.
constexpr int kPlayerBytesFirst = kPerGameBytes;

// Joins the lines with '\n' and adds no trailing newline; an empty list gives an empty string.
std::string join_lines(const std::vector<std::string>& lines) {
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += lines[i];
  }
  return joined;
}

// "A\nB\n" gives A and B; a last part without its "\n" counts when it is not empty.
std::vector<std::string> split_lines(const std::string& joined) {
  // Empty lines inside the text come back as empty entries; an empty string gives no lines.
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl; (nl = joined.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(joined.substr(start, nl - start));
  if (start < joined.size()) lines.push_back(joined.substr(start));
  return lines;
}

// This must run before the Vars are copied into the file, because these S values carry the run
// state that the load reads back.
void store_run_state(Engine& e) {
  auto& s = e.vars.s;
  const CallStack& calls = e.run.calls;
  const bool in_choice = e.modes.scene == kSceneChoice || e.modes.scene == kSceneClickMap;
  s[kSvCallLevelSaved] = calls.level;
  // A choice block has already counted itself; the load runs its record again.
  s[kSvBlockDepthSaved] = e.run.block_depth - (in_choice ? 1 : 0);
  s[kSvNamePlateShown] = e.message.name_plate.state != 0 ? 1 : 0;
  s[kSvSceneSaved] = e.modes.scene;
  s[kSvWaitKindSaved] = e.modes.wait_kind;
  s[kSvSpriteMode] = e.layers.sprite_count;
  // Every level's return position is stored, including levels above the current one. The entry
  // depths have one more entry than there are call levels.
  for (int k = 0; k < kCallLevels; ++k)
    s[size_t(kSvReturnPositions + k)] = int32_t(calls.frames[size_t(k)].return_position);
  for (int k = 0; k <= kCallLevels; ++k)
    s[size_t(kSvEntryDepths + k)] = calls.entry_depth[size_t(k)];
  s[kSvSourceLine] = e.run.current_line[0];
  s[kSvTextX] = e.message.column;
  s[kSvTextY] = e.message.line;
}

std::string loop_names(const Engine& e) {
  std::string names;
  // Each channel's name is followed by a dot, so an empty channel still keeps its place: channels
  // a, empty and b give "a..b.".
  for (const LoopChannel& c : e.sound.loops) names += c.name + ".";
  return names;
}

void put_strings(SlotFile& f, int first, std::span<const std::string> values) {
  std::copy(values.begin(), values.end(), f.strings.begin() + first);
}

// --- restoring ------------------------------------------------------------------------------

void restore_variables(Engine& e, const Vars& saved) {
  Vars& v = e.vars;
  // The player's bytes and the names-differ flag are taken before the saved banks replace
  // everything, and they are put back afterwards.
  const auto player_bytes = std::vector<uint8_t>(v.b.begin() + kPlayerBytesFirst, v.b.end());
  const int32_t names_differ = v.s[kSvNamesDiffer];
  v.v = saved.v;
  v.b = saved.b;
  v.f = saved.f;
  v.dr = saved.dr;
  v.l = saved.l;
  v.s = saved.s;
  std::ranges::copy(player_bytes, v.b.begin() + kPlayerBytesFirst);
  v.s[kSvNamesDiffer] = names_differ;
}

void restore_backlog(Engine& e, const std::vector<SlotBacklogEntry>& entries) {
  BacklogHistory& h = e.message.backlog;
  h = {};
  // The file holds the entries newest first, so walking it backwards appends them oldest first,
  // which is the order snapshot_game reads from the end of the history.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    h.sprites.push_back(it->sprites);
    h.background.push_back(it->background);
    h.speakers.push_back(it->speaker);
    h.text.push_back(it->text);
  }
}

void restore_pictures(Engine& e, const SlotFile& f) {
  set_background(e, f.strings[kSlotBackground], kNoTransition, true);
  set_overlay(e, f.strings[kSlotOverlay], kNoTransition);
  auto& s = e.vars.s;
  if (s[kSvSpriteMode] == -1) {
    // The file keeps only the names: each goes back where it was last placed in this run.
    for (int i = 0; i < kSpriteSlotCount; ++i)
      e.layers.sprites[size_t(i)].name = f.strings[size_t(kSlotSprites + i)];
    reapply_free_placement(e);
  } else if (s[kSvSpriteMode] > 0) {
    // At most five names go to the line-up. S50..S149 as loaded are copied back after
    // show_line_up, so the line-up cannot change them. A sprite mode of 0 brings back no sprites
    // from the strings.
    const int count = std::min<int32_t>(s[kSvSpriteMode], 5);
    const std::vector<std::string> names(f.strings.begin() + kSlotSprites,
                                         f.strings.begin() + kSlotSprites + count);
    const std::vector<int32_t> kept(s.begin() + 50, s.begin() + 150);
    show_line_up(e, names, kNoTransition);
    std::ranges::copy(kept, s.begin() + 50);
  }
  // Every object's name is set before a single reload brings the objects back.
  for (int n = 0; n < kObjectCount; ++n)
    e.layers.objects[size_t(n)].name = f.strings[size_t(kSlotObjects + n)];
  reload_objects(e);
}

void restore_window(Engine& e, const SlotFile& f) {
  auto& s = e.vars.s;
  // The layout number is taken before its S value is overwritten, and is then passed to
  // select_window_layout.
  const int32_t layout = s[kSvWindowLayoutSaved];
  s[kSvWindowLayoutSaved] = -1;  // so that the layout is applied anew
  e.window.custom_frame_name = f.strings[kSlotWindowPicture];
  select_window_layout(e, layout);
  set_face(e, f.strings[kSlotFace], kNoTransition);
}

// The script and its call stack; a script changed since the save resumes at the saved line.
void restore_script(Engine& e, const SlotFile& f) {
  auto& s = e.vars.s;
  CallStack& calls = e.run.calls;
  calls = {};
  // The saved values are clamped, so a damaged bank cannot push the level past kCallLevels or any
  // depth past 9.
  calls.level = std::clamp<int32_t>(s[kSvCallLevelSaved], 0, kCallLevels);
  for (int k = 0; k < kCallLevels; ++k) {
    calls.frames[size_t(k)] = {f.strings[size_t(kSlotCallScripts + k)],
                               uint32_t(s[size_t(kSvReturnPositions + k)])};
  }
  for (int k = 0; k <= kCallLevels; ++k)
    calls.entry_depth[size_t(k)] = std::clamp<int32_t>(s[size_t(kSvEntryDepths + k)], 0, 9);
  e.run.block_depth = std::clamp<int32_t>(s[kSvBlockDepthSaved], 0, 9);
  s[kSvBlockDepth] = e.run.block_depth;
  e.run.condition = kRunNext;

  ScriptSlot& main = e.slots.slot[0];
  // When the script cannot be loaded, the scene stops, and the call stack and block depth stay as
  // set above.
  if (load_script(e.slots, e.archives, e.run.script_key, f.strings[kSlotScript], 0) != 0) {
    e.modes.scene = kSceneStopped;
    return;
  }
  main.name = f.strings[kSlotScript];
  const uint32_t position = uint32_t(s[kSvPositionSaved]);
  const std::optional<LineRecord> record = record_at(main.loaded_code(), position);
  // A saved position with no line record at it falls back to the start of the script.
  main.position = record ? position : 0;
  const int32_t line = s[kSvSourceLine];
  if (line != 0 && (!record || record->line != line)) {
    uint32_t at = 0;
    while (const std::optional<LineRecord> r = record_at(main.loaded_code(), at)) {
      if (r->line >= line + 1) break;
      at = r->next;
    }
    main.position = at;
  }
  e.message.name_plate.state = s[kSvNamePlateShown];
  e.modes.wait_kind = kWaitNone;
  e.modes.scene = kSceneScript;
  e.modes.auto_mode = 0;
  e.modes.text_typing = 0;
}

void restore_sound(Engine& e, const SlotFile& f) {
  // The value is read before stopping, because play_music with 0 clears it.
  const int32_t music = e.vars.s[kSvMusicPlaying];  // stopping the music clears it
  play_music(e, e.sound, 0);
  play_music(e, e.sound, music);
  stop_loop(e, e.sound, 255);
  const std::string& names = f.strings[kSlotLoops];
  // A string without any dot holds a single loop name, which plays on channel 0.
  if (names.find('.') == std::string::npos) {
    if (!names.empty()) play_loop(e, e.sound, names, 0);
    return;
  }
  size_t start = 0;
  // Dot-terminated names map to channels in order. An empty name leaves its channel silent, and
  // names beyond kLoopChannels are ignored.
  for (int ch = 0; ch < kLoopChannels; ++ch) {
    const size_t dot = names.find('.', start);
    if (dot == std::string::npos) break;
    const std::string name = names.substr(start, dot - start);
    if (!name.empty()) play_loop(e, e.sound, name, ch);
    start = dot + 1;
  }
}

void restore_page(Engine& e, const SlotFile& f) {
  auto& s = e.vars.s;
  // The read-text colour is used when the global read-text colouring setting is on; otherwise the
  // usual text colour is used.
  const int32_t colour =
      e.vars.g[kGsReadTextColouring] != 0 ? s[kSvReadTextColour] : s[kSvTextColours];
  relayout_page(e, split_lines(f.strings[kSlotPageLines]), colour);
  const std::string& speaker = f.strings[kSlotSpeaker];
  if (!speaker.empty()) show_name(e, speaker, colour);
  e.message.last_speaker = f.strings[kSlotPendingSpeaker];
  e.message.page_voices = f.strings[kSlotPendingVoices];
}

}  // namespace

SlotFile snapshot_game(Engine& e, const std::string& caption) {
  store_run_state(e);
  SlotFile f;
  f.strings[kSlotCaption] = caption;
  f.strings[kSlotScript] = e.slots.slot[0].name;
  for (int k = 0; k < kCallLevels; ++k)
    f.strings[size_t(kSlotCallScripts + k)] = e.run.calls.frames[size_t(k)].script;
  const Layers& l = e.layers;
  f.strings[kSlotBackground] = l.background.name;
  f.strings[kSlotOverlay] = l.overlay.name;
  f.strings[kSlotMask] = l.transition.mask_name;
  for (int i = 0; i < kSpriteSlotCount; ++i)
    f.strings[size_t(kSlotSprites + i)] = l.sprites[size_t(i)].name;
  f.strings[kSlotSpeaker] = e.message.name_plate.name;
  f.strings[kSlotVoice] = e.run.voice;
  f.strings[kSlotThumbnailName] = e.save.thumbnail_name;
  f.strings[kSlotPageLines] = join_lines(e.message.lines);
  put_strings(f, kSlotNames, std::span(e.params.param_text).subspan(kFirstSavedName, kSavedNames));
  f.strings[kSlotLoops] = loop_names(e);
  for (int n = 0; n < kObjectCount; ++n)
    f.strings[size_t(kSlotObjects + n)] = l.objects[size_t(n)].name;
  f.strings[kSlotFace] = l.face.name;
  f.strings[kSlotWindowPicture] = e.window.custom_frame_name;
  f.strings[kSlotPendingSpeaker] = e.message.last_speaker;
  f.strings[kSlotPendingVoices] = e.message.page_voices;
  f.strings[kSlotBackgroundVoice] = e.sound.background_arg;
  // Background animations and comic-symbol objects are not kept yet: their strings stay empty.

  const BacklogHistory& h = e.message.backlog;
  // Only whole entries are kept: when the four history lists differ in length, the indices past
  // the shortest list are left out.
  const size_t entries =
      std::min({h.text.size(), h.background.size(), h.sprites.size(), h.speakers.size()});
  // Walks from the last history entry down to the first, so the file gets the entries newest
  // first.
  for (size_t k = entries; k-- > 0;)
    f.backlog.push_back({h.sprites[k], h.background[k], h.speakers[k], h.text[k]});
  // The copy is made after store_run_state, so the stored run state ends up in the file.
  f.vars = e.vars;
  return f;
}

void restore_game(Engine& e, const SlotFile& f) {
  e.save.restoring = 1;
  // The variables go first because every later step reads saved S values.
  restore_variables(e, f.vars);
  for (int i = 0; i < kSavedNames; ++i)
    e.params.param_text[size_t(kFirstSavedName + i)] = f.strings[size_t(kSlotNames + i)];
  e.run.voice = f.strings[kSlotVoice];
  e.save.thumbnail_name = f.strings[kSlotThumbnailName];
  const std::string& background_voice = f.strings[kSlotBackgroundVoice];
  if (!background_voice.empty()) play_background_voice(e, e.sound, background_voice);
  e.modes.title_mode = 0;
  restore_backlog(e, f.backlog);
  // Kept by games whose saves carry them; their owners are not built yet.
  if (!f.strings[kSlotBackgroundAnimation].empty())
    gfx::report_unbuilt_step(e, "background animation of a loaded game");
  // Covers the five effect strings and the five previous-effect strings that follow them.
  for (int k = 0; k < 2 * kSlotEffectCount; ++k)
    if (!f.strings[size_t(kSlotEffects + k)].empty())
      gfx::report_unbuilt_step(e, "comic-symbol objects of a loaded game");
  restore_pictures(e, f);
  restore_window(e, f);
  restore_script(e, f);
  restore_sound(e, f);
  restore_page(e, f);
  e.run.just_loaded = 1;
  // All pictures were restored without transitions, so this one transition shows the restored
  // screen; the mask picture is set afterwards when the file names one.
  start_transition(e, kTransitionAfterLoad);
  if (!f.strings[kSlotMask].empty()) set_mask_picture(e, f.strings[kSlotMask]);
  e.save.restoring = 0;
}

}  // namespace zefr
