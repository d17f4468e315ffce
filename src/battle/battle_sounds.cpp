// The battle's sounds: fixed effect names, the player's voice set chosen by PLAYER and level,
// the enemy's damage voices and PLAY_ATK_CV, loaded at the start and played as the logic asks.
// A sound the game does not have is passed over: the battle goes on without it.
#include <algorithm>
#include <cstdio>

#include "battle/battle_resources.h"
#include "graphics/manpu.h"
#include "sound/channels.h"
#include "sound/volumes.h"

namespace zefr::battle {
namespace {

// Each slot n here is loaded from effect_name(n) into one_shots[n], so slot 8 comes from "bSE0008"
// and slot 9 from "bSE0009". These are the broken-blocker and hit-player effects the step asks
// for.
constexpr int kOneShotSlots[] = {0, 1, 2, 3, 4, 5, 6, 8, 9};
// Every copy of an overlapping effect loads the same name, so effect 3 fills all its copies from
// "bSE0023".
constexpr int kOverlapFirst = 20;  // overlapping effect n is "bSE00" + (20 + n)
// Indexes into b.voices: 0 to 3 hold the hurt voices, 4 holds the enemy's damage voice, 8 holds
// the level voice, and the drop voices start at 20.
constexpr int kHurtVoices = 4, kEnemyVoice = 4, kLevelVoice = 8, kDropVoices = 20;
// The player's voices: "se_btl_" + character code + "_" + number + "_00".
constexpr int kHurtNumber = 100;   // + 10 x level + slot
// With character 0 at level 2, the level voice is "se_btl_a_202_00". A hurt voice at level 1, slot
// 3, is 100 + 10 + 3 = 113.
constexpr int kLevelNumber = 200;  // + level
// Voice slots 10 to 15 (guard, charging, gauge full, in pairs) and their numbers.
constexpr int kPairedVoiceFirst = 10, kPairedNumbers[] = {300, 301, 310, 311, 320, 321};

// Ties a special's kind to the effect played for it. load_sounds loads, for special k, the effect
// of the entry whose kind matches.
struct SpecialSound {
  int kind;
  int number;  // "bSE00" + number
};
// A special whose kind is not listed here gets no load_effect call, so its special_sounds slot
// keeps its earlier value.
constexpr SpecialSound kSpecialSounds[] = {{12, 31}, {15, 32}, {19, 33}, {22, 34}, {24, 35}};

// The %02d pads to two digits: 5 gives "bSE0005" and 31 gives "bSE0031".
std::string effect_name(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "bSE00%02d", n);
  return name;
}

// The character code is a letter counted from 'a'. Character 1 with number 113 gives
// "se_btl_b_113_00".
std::string voice_name(const Engine& e, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "se_btl_%c_%03d_00", 'a' + e.battle.setup.player_character,
                number);
  return name;
}

void release_all(Engine& e, std::span<int32_t> handles) {
  for (int32_t& h : handles) release(e, h);
}

// The old handle is released before anything else, so a reload never leaves the previous voice
// loaded in the slot. An empty name stops right after that release.
void load_voice_into(Engine& e, int32_t& handle, const std::string& name) {
  release(e, handle);
  if (!name.empty()) handle = load_voice(e, name).handle;
}

// A negative handle marks a sound that was not loaded. Volume is set again on every play, so a
// changed effect volume applies from the next sound on.
void play(Engine& e, int32_t handle) {
  if (handle < 0 || class_muted(e, e.sound, SoundClass::Effect)) return;
  e.kit.set_sound_volume(handle, effective_volume(e, e.sound, SoundClass::Effect));
  e.kit.play_sound(handle, PlayMode::Once);
}

bool playing(Engine& e, int32_t handle) {
  return handle >= 0 && e.kit.sound_playing(handle) == 1;
}

// A voice that is still playing is not restarted; the request is dropped.
void play_voice_slot(Engine& e, int slot) {
  const int32_t handle = e.battle.voices[size_t(slot)];
  if (!playing(e, handle)) play(e, handle);
}

// The first copy that is not playing; none when all five are.
void play_overlap(Engine& e, int n) {
  for (const int32_t handle : e.battle.overlaps[size_t(n)])
    if (handle >= 0 && !playing(e, handle)) return play(e, handle);
}

void start_object(Engine& e, const std::string& name, int x, int y) {
  if (!name.empty()) start_manpu_at(e, name, x, y);
}

// An out-of-range level keeps the current portrait but still recomposes. load_enemy_voice picks
// its voice from b.field.enemy_level, not from this argument.
void enemy_level(Engine& e, int level) {
  BattleState& b = e.battle;
  const auto& levels = b.setup.enemy_levels;
  if (size_t(level) < levels.size()) b.enemy_portrait = levels[size_t(level)].name;
  compose_portraits(e);
  load_enemy_voice(e);
}

// The hurt voices are released here and reloaded at the end by load_hurt_voices, which reads
// b.field.player_level.
void player_level(Engine& e, int level) {
  BattleState& b = e.battle;
  const BattleSetup& s = b.setup;
  if (size_t(level) < s.player_levels.size())
    b.player_portrait = s.player_levels[size_t(level)].name;
  compose_portraits(e);
  release_all(e, std::span(b.voices).first(kHurtVoices));
  // level_objects is read at level - 1, so level 1 starts the first object.
  if (size_t(level) <= s.level_objects.size())
    start_object(e, s.level_objects[size_t(level - 1)], 0, 0);
  // Level 3 loads voice number 203 into slot 8.
  load_voice_into(e, b.voices[kLevelVoice], voice_name(e, kLevelNumber + level));
  load_hurt_voices(e);
}

}  // namespace

// Needs b.setup and b.field.player_level to be set first, because the voice names and the
// hurt-voice numbers come from them.
void load_sounds(Engine& e) {
  BattleState& b = e.battle;
  const BattleSetup& s = b.setup;
  for (const int slot : kOneShotSlots)
    b.one_shots[size_t(slot)] = load_effect(e, effect_name(slot));
  for (int n = 0; n < kBattleOverlaps; ++n)
    for (int32_t& copy : b.overlaps[size_t(n)])
      copy = load_effect(e, effect_name(kOverlapFirst + n));
  // Bounded by both the slot array and the setup's specials, so extra specials on either side are
  // ignored.
  for (size_t k = 0; k < b.special_sounds.size() && k < s.specials.size(); ++k)
    for (const SpecialSound& sound : kSpecialSounds)
      if (sound.kind == s.specials[k].kind)
        b.special_sounds[k] = load_effect(e, effect_name(sound.number));
  // The six paired voices go to slots 10 to 15 with numbers 300, 301, 310, 311, 320 and 321 in
  // that order.
  for (int k = 0; k < 6; ++k)
    load_voice_into(e, b.voices[size_t(kPairedVoiceFirst + k)], voice_name(e, kPairedNumbers[k]));
  // Drop voices use the names given in the setup as they are, from slot 20 on.
  for (size_t k = 0; k < s.drop_voices.size(); ++k)
    load_voice_into(e, b.voices[kDropVoices + k], s.drop_voices[k].voice);
  load_hurt_voices(e);
  load_enemy_voice(e);
}

// At player level 2 this loads numbers 120 to 123 into slots 0 to 3.
void load_hurt_voices(Engine& e) {
  BattleState& b = e.battle;
  for (int k = 0; k < kHurtVoices; ++k)
    load_voice_into(e, b.voices[size_t(k)],
                    voice_name(e, kHurtNumber + 10 * b.field.player_level + k));
}

void load_enemy_voice(Engine& e) {
  BattleState& b = e.battle;
  // The level is clamped into the list, so a negative level uses entry 0 and a level past the end
  // uses the last entry.
  const size_t level = size_t(std::clamp(b.field.enemy_level, 0, kBattleListEntries - 1));
  load_voice_into(e, b.voices[kEnemyVoice], b.setup.enemy_damage_voices[level]);
}

// Releases every picture and sound handle that load_pictures and load_sounds took.
void free_resources(Engine& e) {
  BattleState& b = e.battle;
  free_pictures(e);
  release_all(e, b.one_shots);
  for (auto& copies : b.overlaps) release_all(e, copies);
  release_all(e, b.voices);
  release_all(e, b.special_sounds);
}

// Carries out the events in the order the step pushed them. Level events reload portraits and
// voices at once.
void carry_out(Engine& e, const Events& events) {
  BattleState& b = e.battle;
  for (const Event& ev : events) {
    switch (ev.kind) {
      case EventKind::kOverlap:
        play_overlap(e, ev.n);
        break;
      case EventKind::kOneShot:
        play(e, b.one_shots[size_t(ev.n)]);
        break;
      case EventKind::kVoice:
        play_voice_slot(e, ev.n);
        break;
      case EventKind::kHurtVoice:
        // A hurt voice plays only when no voice slot at all is playing, so it never talks over
        // another voice.
        if (std::none_of(b.voices.begin(), b.voices.end(),
                         [&e](int32_t h) { return playing(e, h); }))
          play(e, b.voices[size_t(ev.n)]);
        break;
      case EventKind::kSpecialSound:
        // A special index past the array is ignored.
        if (size_t(ev.n) < b.special_sounds.size()) play(e, b.special_sounds[size_t(ev.n)]);
        break;
      case EventKind::kObject:
        start_object(e, ev.name, 0, 0);
        break;
      case EventKind::kObjectAt:
        start_object(e, ev.name, ev.x, ev.y);
        break;
      case EventKind::kEnemyLevel:
        enemy_level(e, ev.n);
        break;
      case EventKind::kPlayerLevel:
        player_level(e, ev.n);
        break;
      case EventKind::kLost:
        e.vars.v[100] = 2;
        break;
    }
  }
}

}  // namespace zefr::battle
