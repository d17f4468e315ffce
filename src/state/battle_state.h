// The battle mini-game's record: what its section of "mapctrl" says (`BattleSetup`), the state
// the logic steps move (`BattleField`), and the pictures and sounds it shows and plays. The
// set-up fills the first and the resources once; the logic changes only the field.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace zefr {

inline constexpr int kBattleLanes = 7;
inline constexpr int kBattleBullets = 50;
inline constexpr int kBattleBlockers = 20;
inline constexpr int kBattleAttacks = 300;
inline constexpr int kBattlePhases = 10;
inline constexpr int kBattleSpecials = 4;
inline constexpr int kBattleListEntries = 10;
inline constexpr int kBattleButtons = 5;  // 0 guard, 1 to 3 attacks, 4 the last special
inline constexpr int kBattleStepMs = 16;

struct BattleRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// One line of the attack list.
struct BattleAttack {
  int32_t delay = 0;  // ms after the previous launch
  int32_t lane = 0;
  int32_t speed = 0;  // hundredths of a pixel per step, leftward
  int32_t vertical_speed = 0;
  int32_t hits = 0;  // 0: a pause that launches nothing
  int32_t movement = 0;
  int32_t extra = 0;  // acceleration, or the blink length of movements 3 and 4
};

// A phase of the attack list that begins when the enemy's hit points fall below its threshold.
struct BattlePhase {
  int32_t start = 0, end = 0;
  int32_t threshold = 0;
  std::string object;
};

struct BattleSpecialLine {
  int32_t kind = 0;
  int32_t need = 0;  // percent of the gauge at which the button becomes usable
  int32_t cost = 0;  // percent of the gauge maximum
  int32_t damage = 0;
  int32_t duration = 0;  // steps
  std::string object;
};

struct BattleLevel {
  std::string name;
  int32_t percent = 0;
};

struct BattleVoiceChoice {
  int32_t weight = 0;
  std::string voice;
};

// What the common section and the battle's own section give, after the checks.
struct BattleSetup {
  std::string name;
  // Common values (a battle may replace some).
  int32_t player_max = 0, player_power = 0, charge_max = 0, charge_gain = 0;
  int32_t line_x = 0, start_x = 0, lane_y = 0, lane_step = 0;
  std::array<BattleRect, kBattleButtons> buttons{};
  int32_t blocker_count = 0;
  int32_t charge_rate = 0, rest_rate = 0, radius = 0;
  BattleRect enemy_rect, charge_rect;
  // The battle's own.
  std::string background = "brt_bg2";
  std::vector<BattleLevel> player_levels, enemy_levels;
  int32_t player_offset_x = 0, player_offset_y = 0, enemy_offset_x = 0, enemy_offset_y = 0;
  std::string enemy_name, player_name;
  int32_t enemy_max = 0, enemy_power = 0;
  int32_t player_character = 0;
  int32_t blocker_look = 1;  // PLAY_ATK_TYPE
  std::vector<BattleVoiceChoice> drop_voices;
  int32_t start_delay = 1000;
  std::vector<BattleAttack> attacks;
  int32_t loop_index = 0;
  std::vector<BattlePhase> phases;
  std::vector<BattleSpecialLine> specials;
  int32_t penalty = 0;
  std::string start_object = "BATTLE_START", win_object = "BATTLE_WIN", lose_object = "BATTLE_LOSE";
  std::vector<std::string> level_objects;  // DAM_LVL_EFX: object k starts at player level k
  std::array<std::string, kBattleListEntries> enemy_damage_voices;
};

enum BulletState : int32_t {
  kBulletFree = 0,
  kBulletAppearing = 1,
  kBulletFlying = 2,
  kBulletDestroyed = 3,
  kBulletHitPlayer = 4,
};

inline constexpr int32_t kTrapMovement = 5;

struct Bullet {
  int32_t state = kBulletFree;
  int32_t x = 0, y = 0;    // pixels
  int32_t fx = 0, fy = 0;  // hundredths of a pixel
  int32_t speed = 0, vertical_speed = 0, acceleration = 0;
  int32_t hits = 0;
  int32_t movement = 0;
  int32_t fade = 0;
  int32_t swing = 0, direction = 0;                // movements 1 and 2
  int32_t blink = 0, blink_length = 0, cycle = 0;  // movements 3 and 4

  bool operator==(const Bullet&) const = default;
};

enum BlockerType : int32_t {
  kBlockerCharging = 0,
  kBlockerReady = 1,
  kBlockerDropped = 2,
  kBlockerBroken = 4,
  kBlockerEnemyAttack = 5,
};

struct Blocker {
  int32_t type = kBlockerCharging;
  int32_t counter = 0;
  int32_t x = 0, y = 0;
  double angle = 0;  // radians
  int32_t serial = 0;

  bool operator==(const Blocker&) const = default;
};

struct BattleSpecial {
  int32_t kind = 0;
  int32_t left = 0, total = 0;
  int32_t damage = 0;
  int32_t button = 0;  // 1 to 4, 0 none
  int32_t line = 0;

  bool operator==(const BattleSpecial&) const = default;
};

enum BattleResult : int32_t {
  kBattleRunning = 0,
  kBattleWinning = 1,
  kBattleWon = 2,
  kBattleLost = 3,
};

// Everything a logic step reads and writes: with the same setup, field and input, the same
// steps give the same field.
struct BattleField {
  int32_t player_hp = 0, player_max = 0, enemy_hp = 0, enemy_max = 0;
  int32_t player_power = 0, enemy_power = 0;
  int32_t charge = 0, charge_max = 0, charge_gain = 0;
  int32_t charge_mode = 0;  // 0 none, 1 charging, 2 guarding
  int32_t guard = 0;
  bool full = false;
  int32_t player_level = 0, enemy_level = 0;
  int32_t player_flash = 0, enemy_flash = 0;
  int32_t hit_counter = 0, drop_counter = 0;
  BattleSpecial special;
  int32_t result = kBattleRunning;
  int32_t spawn_clock = 0, cursor = 0, phase = 0, launch_delay = 0;
  std::array<bool, kBattleSpecials> usable{};
  int32_t hovered = 0;
  uint32_t random = 1;  // the field's own random source, so a replay draws the same numbers
  std::array<Bullet, kBattleBullets> bullets{};
  std::array<Blocker, kBattleBlockers> blockers{};

  bool operator==(const BattleField&) const = default;
};

// The pictures of the battle screen, by use.
enum BattlePicture : int32_t {
  kBtlBackground = 0,
  kBtlFrame,
  kBtlMaskLeft,
  kBtlMaskRight,
  kBtlHpLeft,
  kBtlHpRight,
  kBtlChargeGauge,
  kBtlChargingFrame,
  kBtlDamageLeft,
  kBtlDamageRight,
  kBtlBullet0,                    // 0 to 3
  kBtlButtons = kBtlBullet0 + 4,  // 5 buttons x 4 state letters
  kBtlPlateLeft = kBtlButtons + kBattleButtons * 4,
  kBtlPlateRight,
  kBtlPortraits,
  kBtlPictureCount,
};

inline constexpr int kBattleEffectFrames = 68;
inline constexpr int kBattleOneShots = 20;
inline constexpr int kBattleOverlaps = 4;
inline constexpr int kBattleOverlapCopies = 5;
inline constexpr int kBattleVoices = 30;

struct BattlePictureSlot {
  SharedImage image;  // shared with the drawable made from it
  int32_t drawable = -1;
};

struct BattleState {
  BattleState() {
    one_shots.fill(-1);
    for (auto& copies : overlaps) copies.fill(-1);
    voices.fill(-1);
    special_sounds.fill(-1);
  }

  bool running = false;
  BattleSetup setup;
  BattleField field;
  int32_t pending_steps = 0;
  std::string player_portrait, enemy_portrait;  // current composite names

  std::array<BattlePictureSlot, kBtlPictureCount> pictures;
  std::array<BattlePictureSlot, kBattleEffectFrames> effect_frames;
  // The sequences of the first three special lines, frame 0 first.
  std::array<std::vector<BattlePictureSlot>, 3> special_frames;

  std::array<int32_t, kBattleOneShots> one_shots{};
  std::array<std::array<int32_t, kBattleOverlapCopies>, kBattleOverlaps> overlaps{};
  std::array<int32_t, kBattleVoices> voices{};
  std::array<int32_t, 3> special_sounds{};
};

}  // namespace zefr
